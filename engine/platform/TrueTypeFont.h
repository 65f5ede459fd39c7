// TrueTypeFont: one TrueType face at one pixel size, measuring and drawing
// lines of UTF-8 text (SDL_ttf). Text labels lay lines out with it.
//
// Units: pixels of the picture drawn into, (0, 0) its top-left, y down.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Image.h"

struct _TTF_Font;

namespace eng {

class TrueTypeFont {
public:
    // The face of the font file at `path`, `pixelSize` pixels high. Faces stay
    // open for the process (labels re-render often), so the same pointer comes
    // back for the same file and size. nullptr when the file cannot be opened
    // (logged once per file).
    static const TrueTypeFont* open(const std::string& path, int pixelSize);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // Pixels from one baseline to the next.
    int lineHeight() const;
    // Width of one line (no "\n") in pixels; 0 for empty text.
    int textWidth(std::string_view line) const;
    // Draws one line in white (straight alpha) with its top-left at (x, y),
    // replacing the pixels it covers; what falls outside `image` is clipped.
    void drawLine(std::string_view line, Image& image, int x, int y) const;

private:
    explicit TrueTypeFont(_TTF_Font* font) : font_(font) {}

    _TTF_Font* font_;
};

}  // namespace eng
