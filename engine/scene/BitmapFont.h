// BitmapFont: a bitmap font read from a descriptor (.fnt) in any of the
// three forms generators write (text, XML, binary version 3), and the
// layout of a text with it.
//
// Glyph rectangles are page pixels (origin top-left, y down). Laid-out quads
// are in the font's pixels with y up, relative to the bottom-left of the text
// box (n lines of lineHeight each).
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

struct BitmapGlyph {
    std::int32_t id = 0;  // code point; -1 = the fallback glyph
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
    int channel = 15;
};

struct BitmapFont {
    std::string path;  // asset path of the .fnt
    std::string face;
    int size = 0;      // px, always positive
    int lineHeight = 0, base = 0;
    int scaleW = 0, scaleH = 0;  // page size the rectangles refer to
    bool packed = false;
    std::vector<std::string> pages;  // asset paths, by page id
    std::vector<std::string> pageWhere;  // "FILE: line N" naming each page
    std::unordered_map<std::int32_t, BitmapGlyph> glyphs;
    std::unordered_map<std::uint64_t, int> kernings;  // (first << 32 | second) -> px

    const BitmapGlyph* glyph(std::int32_t codePoint) const;
    int kerning(std::int32_t first, std::int32_t second) const;
};

// --- limits --------------------------------------------------------------------------
constexpr int kBitmapFontMaxPages = 64;
constexpr int kBitmapFontMaxPixels = 16384;  // page side, glyph coordinates and metrics
constexpr std::size_t kBitmapFontMaxFileBytes = 16u << 20;

// Reads a descriptor, telling the form by its first bytes; `assetPath` names
// it in errors and anchors page paths. Errors read "FILE: line N: what is
// wrong" ("byte N" in the binary form). A font without pages or glyphs is refused.
bool readBitmapFont(std::string_view bytes, const std::string& assetPath, BitmapFont& font, std::string& error);
bool loadBitmapFont(const std::string& assetPath, BitmapFont& font, std::string& error);

// --- layout ------------------------------------------------------------------------------
enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
    Rect quad;         // font px, y up, in the text box
    Rect textureRect;  // page px, y down
    int page = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<float> lineWidths;  // pen advance of each line, kerning included
    Size size;                      // widest line x (lines * lineHeight)
};

// Lays out UTF-8 `text` ('\n' breaks lines). A missing glyph falls back to
// glyph -1, then '?', else is skipped. Lines narrower than the widest are
// shifted by `alignment`.
TextLayout layoutText(const BitmapFont& font, std::string_view text, TextAlignment alignment = TextAlignment::Left);

// Decodes UTF-8; malformed sequences become U+FFFD.
std::vector<std::int32_t> decodeUtf8(std::string_view text);

}  // namespace eng
