/*
 * Turns a font description into a FontSource, one line at a time. readFontSource gives the shared
 * line reader a callback, and statement picks the field by the line's word, reads its value and
 * checks the range. A field can already be overwritten when its line is refused, so the result
 * counts only after a true return. Settings without a line keep the struct's defaults; the face is
 * the one that must be given.
 */
#include "FontSource.h"

#include "SourceLines.h"

#include <algorithm>
#include <cctype>

namespace fonts {

namespace {

// Bounds of the description's values, in pixels.
constexpr int kSmallestSize = 5;
constexpr int kLargestSize = 199;
constexpr int kWidestOutline = 8;
constexpr int kLongestShadow = 8;

bool parseColour(const std::string& text, Colour& colour) {
    if (text.size() != 7 || text[0] != '#') return false;
    // Checking every digit first means stoul below cannot throw. The unsigned char parameter
    // matters because isxdigit is undefined for negative values.
    if (!std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); })) return false;
    const unsigned long value = std::stoul(text.substr(1), nullptr, 16);
    // Each cast keeps the low byte: "#ff8000" becomes 255, 128, 0.
    colour = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return true;
}

// One description line into `out`; false with `error` set for a bad one.
bool statement(FontSource& out, std::string& error, const std::string& where, const std::string& word,
               std::istringstream& words) {
    bool ok = true;
    if (word == "face") {
        ok = static_cast<bool>(words >> out.facePath);
    } else if (word == "size") {
        ok = static_cast<bool>(words >> out.size) && out.size >= kSmallestSize && out.size <= kLargestSize;
    } else if (word == "fill") {
        std::string top, bottom;
        ok = (words >> top) && parseColour(top, out.fillTop);
        // A single colour gives a flat fill; a second one replaces the bottom.
        out.fillBottom = out.fillTop;
        if (ok && (words >> bottom)) ok = parseColour(bottom, out.fillBottom);
    } else if (word == "outline") {
        std::string colour;
        ok = (words >> out.outline >> colour) && out.outline >= 0 && out.outline <= kWidestOutline &&
             parseColour(colour, out.outlineColour);
    } else if (word == "shadow") {
        ok = (words >> out.shadow) && out.shadow >= 0 && out.shadow <= kLongestShadow;
    } else {
        error = where + ": unknown word \"" + word + "\"";
        return false;
    }
    if (!ok || !tools::nothingLeft(words)) {
        error = where + ": bad value for " + word;
        return false;
    }
    return true;
}

}  // namespace

bool readFontSource(const std::string& path, FontSource& out, std::string& error) {
    // Colours use "#", so only whole lines are comments.
    const bool read = tools::readSourceLines(
        path, tools::Comments::WholeLine, error,
        [&](const std::string& where, const std::string& word, std::istringstream& words) {
            return statement(out, error, where, word, words);
        });
    if (!read) return false;
    // Checked after the whole file, since the lines may come in any order.
    if (out.facePath.empty()) {
        error = path + ": no face";
        return false;
    }
    return true;
}

}  // namespace fonts
