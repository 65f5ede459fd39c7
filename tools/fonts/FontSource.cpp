#include "FontSource.h"

#include <fstream>
#include <sstream>

namespace fonts {

namespace {

bool parseColour(const std::string& text, Colour& colour) {
    if (text.size() != 7 || text[0] != '#') return false;
    try {
        const unsigned long value = std::stoul(text.substr(1), nullptr, 16);
        colour = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

bool readFontSource(const std::string& path, FontSource& out, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        // Colours use "#", so only whole lines are comments.
        if (const auto first = line.find_first_not_of(" \t"); first != std::string::npos && line[first] == '#') continue;
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        bool ok = true;
        if (word == "face") {
            ok = static_cast<bool>(words >> out.facePath);
        } else if (word == "size") {
            ok = static_cast<bool>(words >> out.size) && out.size > 4 && out.size < 200;
        } else if (word == "fill") {
            std::string top, bottom;
            ok = (words >> top) && parseColour(top, out.fillTop);
            out.fillBottom = out.fillTop;
            if (ok && (words >> bottom)) ok = parseColour(bottom, out.fillBottom);
        } else if (word == "outline") {
            std::string colour;
            ok = (words >> out.outline >> colour) && out.outline >= 0 && out.outline <= 8 &&
                 parseColour(colour, out.outlineColour);
        } else if (word == "shadow") {
            ok = (words >> out.shadow) && out.shadow >= 0 && out.shadow <= 8;
        } else {
            error = where + "unknown word \"" + word + "\"";
            return false;
        }
        if (!ok) {
            error = where + "bad value for " + word;
            return false;
        }
    }
    if (out.facePath.empty()) {
        error = path + ": no face";
        return false;
    }
    return true;
}

}  // namespace fonts
