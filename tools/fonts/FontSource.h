// The text description of one bitmap font, read from assets-src/fonts/*.font
// (lines starting with # are comments).
//
//   face <path to a .ttf>          a Debian font file
//   size <pixels>                  em size
//   fill <#rrggbb> [<#rrggbb>]     glyph colour, or top and bottom of a vertical gradient
//   outline <pixels> <#rrggbb>     ring around each glyph (0 for none)
//   shadow <pixels>                drop shadow below, in the outline colour (0 for none)
// Every font holds the printable ASCII characters.
#pragma once

#include <cstdint>
#include <string>

namespace fonts {

struct Colour {
    uint8_t r = 255, g = 255, b = 255;
};

struct FontSource {
    std::string facePath;
    int size = 24;
    Colour fillTop, fillBottom;
    int outline = 0;
    Colour outlineColour{40, 24, 8};
    int shadow = 0;
};

bool readFontSource(const std::string& path, FontSource& out, std::string& error);

}  // namespace fonts
