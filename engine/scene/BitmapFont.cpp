/*
 * Reads bitmap font descriptors and lays out text with them. loadBitmapFont() fetches the bytes,
 * and readBitmapFont() has them split into tagged lines by the binary, XML or text splitter, so
 * one loop checks and stores all three forms. The common line must precede pages and chars,
 * because it sets the page count and page size they are checked against. layoutText() decodes
 * UTF-8 into code points, looks up glyphs and kernings in the font, and places a quad for every
 * glyph that has an area.
 */
#include "engine/scene/BitmapFont.h"

#include <charconv>
#include <cstdlib>

#include "engine/platform/FileSystem.h"
#include "engine/scene/BitmapFontForms.h"

namespace eng {

const BitmapGlyph* BitmapFont::glyph(std::int32_t codePoint) const {
    auto found = glyphs.find(codePoint);
    return found == glyphs.end() ? nullptr : &found->second;
}

int BitmapFont::kerning(std::int32_t first, std::int32_t second) const {
    // Packs the pair into one key, `first` in the high half: 65 and 86 give 0x0000004100000056.
    // Going through uint32 keeps a `second` of -1 from sign-extending over the high half.
    // readBitmapFont() must build its keys the same way.
    auto found = kernings.find(std::uint64_t(std::uint32_t(first)) << 32 | std::uint32_t(second));
    return found == kernings.end() ? 0 : found->second;
}

namespace {

constexpr std::int32_t kMaxCodePoint = 0x10FFFF;

bool isBlankOrNewline(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Carries what an error message needs. `where` is updated for each line, so fail() can name the
// file and the place.
struct FontReader {
    std::string path;
    std::string where;
    std::string error;

    // Returns false so that a check can report and give up in one return statement.
    bool fail(const std::string& what) {
        error = path + ": " + where + ": " + what;
        return false;
    }
    // Integer value of `key` within [low, high]; `fallback` when absent.
    bool integer(const FontLine& line, std::string_view key, int low, int high, int fallback, int& value) {
        const std::string* text = line.find(key);
        if (!text) {
            // The fallback is not range-checked. Callers use this to detect a missing key by
            // passing a value that the range would refuse.
            value = fallback;
            return true;
        }
        // Parsed wider than int so that a number too big for int still reaches the range check
        // instead of being cut short.
        long long wide = 0;
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), wide);
        if (text->empty() || ec == std::errc::result_out_of_range)
            return fail(line.tag + " " + std::string(key) + "=" + *text + " is out of range");
        // The whole text must be consumed: "12px" stops at the p and is refused.
        if (ec != std::errc() || end != text->data() + text->size())
            return fail(line.tag + " " + std::string(key) + "=\"" + *text + "\" is not an integer");
        if (wide < low || wide > high) return fail(line.tag + " " + std::string(key) + "=" + *text + " is out of range");
        value = static_cast<int>(wide);
        return true;
    }
};

}  // namespace

bool readBitmapFont(std::string_view bytes, const std::string& assetPath, BitmapFont& font, std::string& error) {
    // The result is cleared first and filled as lines are read, so after a failure it may be
    // partly filled and must not be used.
    font = BitmapFont{};
    font.path = assetPath;
    FontReader reader{assetPath, {}, {}};
    auto finish = [&](bool ok) {
        if (!ok) error = reader.error;
        return ok;
    };
    if (bytes.size() > kBitmapFontMaxFileBytes) {
        error = assetPath + ": file is larger than " + std::to_string(kBitmapFontMaxFileBytes >> 20) + " MiB";
        return false;
    }
    std::vector<FontLine> lines;
    std::string formError;
    // A byte order mark and leading blanks are skipped just for recognising XML; the splitters
    // still receive the full bytes.
    std::string_view start = bytes.substr(bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0);
    while (!start.empty() && (isBlankOrNewline(start.front()))) start.remove_prefix(1);
    // The binary mark is looked for in the untouched bytes, so it must stand at the very start.
    // Whatever is neither binary nor XML is tried as text.
    bool split = bytes.substr(0, 3) == "BMF"                                           ? splitBinaryFont(bytes, lines, formError)
                 : start.substr(0, 5) == "<?xml" || start.substr(0, 5) == "<font" ? splitXmlFont(bytes, lines, formError)
                                                                                   : splitTextFont(bytes, lines, formError);
    if (!split) {
        error = assetPath + ": " + formError;
        return false;
    }
    bool sawCommon = false;
    int pageCount = -1;
    std::vector<bool> pageSeen;
    for (const FontLine& line : lines) {
        reader.where = line.where;
        if (line.tag == "info") {
            if (const std::string* face = line.find("face")) font.face = *face;
            int size = 0;
            if (!reader.integer(line, "size", -kBitmapFontMaxPixels, kBitmapFontMaxPixels, 0, size)) return finish(false);
            // The sign is dropped: a size of -32 is stored as 32.
            font.size = std::abs(size);
        } else if (line.tag == "common") {
            int packed = 0;
            if (!reader.integer(line, "lineHeight", 0, kBitmapFontMaxPixels, 0, font.lineHeight) ||
                !reader.integer(line, "base", -kBitmapFontMaxPixels, kBitmapFontMaxPixels, 0, font.base) ||
                !reader.integer(line, "scaleW", 1, kBitmapFontMaxPixels, 0, font.scaleW) ||
                !reader.integer(line, "scaleH", 1, kBitmapFontMaxPixels, 0, font.scaleH) ||
                !reader.integer(line, "pages", 0, kBitmapFontMaxPages, 1, pageCount) ||
                !reader.integer(line, "packed", 0, 1, 0, packed))
                return finish(false);
            // The range starts at 1 and the fallback is 0, so zero here means the key was absent.
            if (!font.scaleW || !font.scaleH) return finish(reader.fail("common needs scaleW and scaleH"));
            font.packed = packed != 0;
            // The page tables share one length, so a checked page id can index each of them.
            font.pages.assign(static_cast<std::size_t>(pageCount), std::string());
            font.pageWhere.assign(static_cast<std::size_t>(pageCount), std::string());
            pageSeen.assign(static_cast<std::size_t>(pageCount), false);
            sawCommon = true;
        } else if (line.tag == "page") {
            if (!sawCommon) return finish(reader.fail("page before common"));
            int id = 0;
            if (!reader.integer(line, "id", 0, kBitmapFontMaxPages - 1, -1, id)) return finish(false);
            // A page line without an id arrives as -1 and fails here too. With 2 pages, ids 0 and
            // 1 pass.
            if (id < 0 || id >= pageCount)
                return finish(reader.fail("page id " + std::to_string(id) + " is outside the " +
                                          std::to_string(pageCount) + " pages of common"));
            const std::string* file = line.find("file");
            if (!file || file->empty()) return finish(reader.fail("page without file"));
            std::optional<std::string> pagePath = FileSystem::normaliseAssetPath(*file, assetPath);
            if (!pagePath) return finish(reader.fail("page file \"" + *file + "\" leaves the asset root"));
            font.pages[std::size_t(id)] = *pagePath;
            font.pageWhere[std::size_t(id)] = assetPath + ": " + line.where;
            pageSeen[std::size_t(id)] = true;
        } else if (line.tag == "char") {
            if (!sawCommon) return finish(reader.fail("char before common"));
            BitmapGlyph glyph;
            int id = 0;
            // An id of -1 is legal, the fallback glyph in layoutText(), so -2 stands for a missing
            // id.
            if (!reader.integer(line, "id", -1, kMaxCodePoint, -2, id) ||
                !reader.integer(line, "x", 0, kBitmapFontMaxPixels, 0, glyph.x) ||
                !reader.integer(line, "y", 0, kBitmapFontMaxPixels, 0, glyph.y) ||
                !reader.integer(line, "width", 0, kBitmapFontMaxPixels, 0, glyph.width) ||
                !reader.integer(line, "height", 0, kBitmapFontMaxPixels, 0, glyph.height) ||
                !reader.integer(line, "xoffset", -kBitmapFontMaxPixels, kBitmapFontMaxPixels, 0, glyph.xOffset) ||
                !reader.integer(line, "yoffset", -kBitmapFontMaxPixels, kBitmapFontMaxPixels, 0, glyph.yOffset) ||
                !reader.integer(line, "xadvance", -kBitmapFontMaxPixels, kBitmapFontMaxPixels, 0, glyph.xAdvance) ||
                !reader.integer(line, "page", 0, kBitmapFontMaxPages - 1, 0, glyph.page) ||
                !reader.integer(line, "chnl", 0, 15, 15, glyph.channel))
                return finish(false);
            if (id == -2) return finish(reader.fail("char without id"));
            if (glyph.page >= pageCount) return finish(reader.fail("char " + std::to_string(id) + " names missing page " +
                                                                   std::to_string(glyph.page)));
            // The right and bottom edges may touch the page border: on a page 256 wide, x = 250
            // with width 6 fits and width 7 does not.
            if (glyph.x + glyph.width > font.scaleW || glyph.y + glyph.height > font.scaleH)
                return finish(reader.fail("char " + std::to_string(id) + " lies outside the " +
                                          std::to_string(font.scaleW) + " x " + std::to_string(font.scaleH) + " page"));
            // Zero is stored as 15, the same value a char without chnl gets.
            if (glyph.channel == 0) glyph.channel = 15;
            glyph.id = id;
            // When an id occurs twice, the later char line wins.
            font.glyphs[id] = glyph;
        } else if (line.tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!reader.integer(line, "first", -1, kMaxCodePoint, 0, first) ||
                !reader.integer(line, "second", -1, kMaxCodePoint, 0, second) ||
                !reader.integer(line, "amount", -kBitmapFontMaxPixels, kBitmapFontMaxPixels, 0, amount))
                return finish(false);
            font.kernings[std::uint64_t(std::uint32_t(first)) << 32 | std::uint32_t(second)] = amount;
        }
        // chars, kernings and unknown tags: counts are hints; nothing to keep.
    }
    if (!sawCommon) {
        error = assetPath + ": no common line (is this a bitmap font descriptor?)";
        return false;
    }
    // Ids were range-checked above, so what remains is to find declared pages that no page line
    // described.
    for (std::size_t i = 0; i < pageSeen.size(); ++i) {
        if (!pageSeen[i]) {
            error = assetPath + ": page " + std::to_string(i) + " has no page line";
            return false;
        }
    }
    // A common line may say pages=0 and pass its range check; such a font is refused here.
    if (font.pages.empty() || font.glyphs.empty()) {
        error = assetPath + ": the font has no " + (font.pages.empty() ? "pages" : "glyphs");
        return false;
    }
    return true;
}

bool loadBitmapFont(const std::string& assetPath, BitmapFont& font, std::string& error) {
    std::string bytes;
    if (!FileSystem::instance().readAsset(assetPath, bytes, &error)) return false;
    return readBitmapFont(bytes, assetPath, font, error);
}

// Never fails: a byte that starts no valid sequence gives one U+FFFD and decoding resumes at the
// next byte. E2 82 41 gives two replacements and then "A", so a broken sequence does not swallow
// the good character after it.
std::vector<std::int32_t> decodeUtf8(std::string_view text) {
    constexpr std::int32_t kReplacement = 0xFFFD;
    std::vector<std::int32_t> codePoints;
    codePoints.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length. Zero marks a continuation byte or a lead no
        // valid sequence has.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + std::size_t(length) > text.size()) {
            codePoints.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte, then adds six per continuation byte. E2 82 AC:
        // E2 & 0x0F is 2, then 0x82, then 0x20AC.
        std::int32_t value = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            value = value << 6 | (next & 0x3F);
        }
        // Smallest value that needs each length. It refuses overlong forms: C0 80 decodes to 0,
        // below 0x80 for two bytes. Surrogates are refused as well.
        static constexpr std::int32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || value < kSmallest[length] || value > kMaxCodePoint || (value >= 0xD800 && value <= 0xDFFF)) {
            codePoints.push_back(kReplacement);
            ++i;
            continue;
        }
        codePoints.push_back(value);
        i += std::size_t(length);
    }
    return codePoints;
}

TextLayout layoutText(const BitmapFont& font, std::string_view text, TextAlignment alignment) {
    TextLayout layout;
    std::vector<std::int32_t> codePoints = decodeUtf8(text);
    std::size_t lineCount = 1;
    // Lines are counted ahead because y runs upwards from the bottom of the block, so the first
    // line's height depends on how many follow.
    for (std::int32_t c : codePoints) lineCount += c == '\n';
    const float lineHeight = static_cast<float>(font.lineHeight);
    std::vector<std::size_t> lineStarts{0};  // first quad of each line
    float penX = 0;
    std::size_t line = 0;
    constexpr std::int32_t kNoPrevious = -2;  // -1 is a glyph id (the fallback)
    std::int32_t previous = kNoPrevious;
    const BitmapGlyph* fallback = font.glyph(-1);
    // Characters the font lacks are drawn with glyph -1, or else "?". If it has neither, they are
    // skipped without moving the pen.
    if (!fallback) fallback = font.glyph('?');
    for (std::int32_t c : codePoints) {
        if (c == '\n') {
            layout.lineWidths.push_back(penX);
            lineStarts.push_back(layout.quads.size());
            penX = 0;
            previous = kNoPrevious;
            ++line;
            continue;
        }
        const BitmapGlyph* glyph = font.glyph(c);
        if (!glyph) glyph = fallback;
        if (!glyph) {
            previous = kNoPrevious;  // skipped: the next glyph does not follow `previous` directly
            continue;
        }
        // Kerning uses the ids of the glyphs actually drawn, so a replaced character is kerned as
        // its fallback.
        if (previous != kNoPrevious) penX += static_cast<float>(font.kerning(previous, glyph->id));
        // With 3 lines of height 20 the line tops are 60, 40 and 20, and the last line ends at 0.
        float lineTop = static_cast<float>(lineCount - line) * lineHeight;
        // A glyph without area, such as a typical space, makes no quad but still advances the pen
        // below.
        if (glyph->width > 0 && glyph->height > 0) {
            GlyphQuad quad;
            float top = lineTop - static_cast<float>(glyph->yOffset);
            // yOffset is measured down from the line top, and the rectangle starts at its lower
            // edge: line top 40, offset 5 and height 10 span y from 25 to 35.
            quad.quad = Rect(penX + static_cast<float>(glyph->xOffset), top - static_cast<float>(glyph->height),
                             static_cast<float>(glyph->width), static_cast<float>(glyph->height));
            quad.textureRect = Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                                    static_cast<float>(glyph->width), static_cast<float>(glyph->height));
            quad.page = glyph->page;
            layout.quads.push_back(quad);
        }
        penX += static_cast<float>(glyph->xAdvance);
        previous = glyph->id;
    }
    // The last line has no newline to close it. Empty text therefore yields one line of width 0
    // and a block one line high.
    layout.lineWidths.push_back(penX);
    // An end marker, so the quads of line k run from lineStarts[k] up to lineStarts[k + 1], the
    // last line included.
    lineStarts.push_back(layout.quads.size());
    float widest = 0;
    for (float width : layout.lineWidths) widest = std::max(widest, width);
    layout.size = Size(widest, static_cast<float>(lineCount) * lineHeight);
    if (alignment != TextAlignment::Left) {
        for (std::size_t k = 0; k < layout.lineWidths.size(); ++k) {
            // With a widest line of 100, a line of 60 moves by 40 when right-aligned and by 20
            // when centred. lineWidths keeps the unshifted widths.
            float shift = widest - layout.lineWidths[k];
            if (alignment == TextAlignment::Center) shift /= 2;
            for (std::size_t q = lineStarts[k]; q < lineStarts[k + 1]; ++q) layout.quads[q].quad.origin.x += shift;
        }
    }
    return layout;
}

}  // namespace eng
