// The three forms a bitmap-font descriptor comes in (text, XML, binary),
// each turned into the same list of tagged key=value lines, so one reader
// checks and keeps them whatever the form.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct FontLine {
    std::string tag;  // info, common, page, char, kerning (others are ignored)
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string where;  // "line N" or "byte N", for errors

    const std::string* find(std::string_view key) const;
};

// Each fills `lines`; false with "where: what" in `error` for a malformed file.
bool splitTextFont(std::string_view bytes, std::vector<FontLine>& lines, std::string& error);
bool splitXmlFont(std::string_view bytes, std::vector<FontLine>& lines, std::string& error);
// The binary form, version 3 ("BMF" 3, then typed blocks).
bool splitBinaryFont(std::string_view bytes, std::vector<FontLine>& lines, std::string& error);

}  // namespace eng
