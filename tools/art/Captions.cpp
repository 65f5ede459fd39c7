/*
 * Finds an SVG's text elements by plain string search, without parsing the XML, and lists or
 * replaces their words. Listing and translating share the offsets from one scan, so a listed
 * caption is exactly the key looked up in the table, byte for byte, inner markup and entities
 * included.
 */
#include "Captions.h"

#include <fstream>
#include <sstream>

namespace art {
namespace {

// The face the pictures use and the one that stands in for it in a translation.
constexpr const char* kLatinFace = "font-family=\"DejaVu Sans\"";
constexpr const char* kTranslatedFace = "font-family=\"WenQuanYi Zen Hei\"";

struct TextElement {
    std::size_t open, wordsStart, wordsEnd;  // "<text", after its ">", at "</text>"
};

// Resumes each search at the last closing tag, so elements come in document order without
// overlapping; an unclosed one ends the scan.
std::vector<TextElement> textElements(const std::string& svg) {
    std::vector<TextElement> found;
    for (std::size_t at = 0;;) {
        const std::size_t open = svg.find("<text", at);
        if (open == std::string::npos) break;
        const std::size_t start = svg.find('>', open);
        // Passes a missing '>' on as npos, so the check below covers both failures.
        const std::size_t end = start == std::string::npos ? start : svg.find("</text>", start);
        if (end == std::string::npos) break;
        found.push_back({open, start + 1, end});
        at = end;
    }
    return found;
}

}  // namespace

bool readCaptionTable(const std::string& path, CaptionTable& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        // Splits at the first tab only; a repeated caption keeps its last translation.
        if (tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return true;
}

std::vector<std::string> svgCaptions(const std::string& svg) {
    std::vector<std::string> words;
    for (const TextElement& e : textElements(svg)) words.push_back(svg.substr(e.wordsStart, e.wordsEnd - e.wordsStart));
    return words;
}

std::string translateSvg(const std::string& svg, const CaptionTable& table, std::vector<std::string>& missing) {
    std::string result;
    std::size_t copied = 0;
    for (const TextElement& e : textElements(svg)) {
        std::string tag = svg.substr(e.open, e.wordsStart - e.open);
        if (const auto face = tag.find(kLatinFace); face != std::string::npos)
            tag.replace(face, std::string(kLatinFace).size(), kTranslatedFace);
        const std::string words = svg.substr(e.wordsStart, e.wordsEnd - e.wordsStart);
        const auto found = table.find(words);
        if (found == table.end()) missing.push_back(words);
        result += svg.substr(copied, e.open - copied) + tag + (found == table.end() ? words : found->second);
        // Stops before "</text>", which the next gap or the tail copies: in
        // "<svg><text>Hi</text></svg>" open is 5, wordsStart 11 and copied becomes 13.
        copied = e.wordsEnd;
    }
    return result + svg.substr(copied);
}

}  // namespace art
