// flagrun-art: rasterises one SVG at its own pixel size into a PNG or JPEG.
//   flagrun-art <source.svg> <output.png|output.jpg> [<captions.txt>]
// With a table of captions (assets-src/languages/<code>.txt) the picture is
// drawn with every caption put into that language, in a face that has its
// letters; a caption the table lacks stays as it is, and is named.
#include "SvgDocument.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The faces the pictures use and the one that stands in for them in a translation.
constexpr const char* kLatinFace = "font-family=\"DejaVu Sans\"";
constexpr const char* kTranslatedFace = "font-family=\"WenQuanYi Zen Hei\"";

bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// "English<TAB>translation" lines; # starts a comment.
bool readCaptions(const std::string& path, std::map<std::string, std::string>& out) {
    std::string text;
    if (!readText(path, text)) return false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        out[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return true;
}

// The SVG with each <text> element's words replaced from the table.
std::string translated(const std::string& svg, const std::map<std::string, std::string>& captions,
                       const std::string& source) {
    std::string result;
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = svg.find("<text", at);
        if (open == std::string::npos) break;
        const std::size_t start = svg.find('>', open);
        const std::size_t end = svg.find("</text>", start);
        if (start == std::string::npos || end == std::string::npos) break;
        std::string tag = svg.substr(open, start + 1 - open);
        if (auto face = tag.find(kLatinFace); face != std::string::npos)
            tag.replace(face, std::string(kLatinFace).size(), kTranslatedFace);
        const std::string words = svg.substr(start + 1, end - start - 1);
        const auto found = captions.find(words);
        if (found == captions.end())
            std::fprintf(stderr, "flagrun-art: %s: no translation of \"%s\"\n", source.c_str(), words.c_str());
        result += svg.substr(at, open - at) + tag + (found == captions.end() ? words : found->second);
        at = end;
    }
    return result + svg.substr(at);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: flagrun-art <source.svg> <output.png|.jpg> [<captions.txt>]\n");
        return 2;
    }
    std::string source = argv[1];
    const std::string output = argv[2];
    std::string temporary;
    if (argc == 4) {
        std::map<std::string, std::string> captions;
        std::string svg;
        if (!readCaptions(argv[3], captions) || !readText(source, svg)) {
            std::fprintf(stderr, "flagrun-art: cannot read %s or %s\n", argv[3], source.c_str());
            return 1;
        }
        temporary = output + ".svg";
        std::ofstream(temporary, std::ios::binary) << translated(svg, captions, source);
        source = temporary;
    }
    art::SvgDocument document(source);
    auto canvas = document.render();
    if (!temporary.empty()) std::remove(temporary.c_str());
    if (!canvas) {
        std::fprintf(stderr, "flagrun-art: %s\n", document.error().c_str());
        return 1;
    }
    const std::string error = canvas->save(output);
    if (!error.empty()) {
        std::fprintf(stderr, "flagrun-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
