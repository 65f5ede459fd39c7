// Captions: the words drawn into pictures, and their translations.
//
// A table (assets-src/languages/<code>.txt) has one caption a line: the
// English as it stands in the SVG, a tab, then the translation; # starts a
// comment. A translated SVG has every <text> element's words replaced and its
// Latin face swapped for one that has the language's letters.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

using CaptionTable = std::map<std::string, std::string>;

bool readCaptionTable(const std::string& path, CaptionTable& out);
// The words of every <text> element, in order.
std::vector<std::string> svgCaptions(const std::string& svg);
// `svg` with its captions translated; the captions the table lacks stay as
// they are and are added to `missing`.
std::string translateSvg(const std::string& svg, const CaptionTable& table, std::vector<std::string>& missing);

}  // namespace art
