// flagrun-art: rasterises one SVG at its own pixel size into a PNG or JPEG.
//   flagrun-art <source.svg> <output.png|output.jpg> [<captions.txt>]
// With a table of captions (assets-src/languages/<code>.txt) the picture is
// drawn with every caption put into that language, in a face that has its
// letters; a caption the table lacks stays as it is, and is named.
#include "Captions.h"
#include "SvgDocument.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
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
        art::CaptionTable captions;
        std::string svg;
        if (!art::readCaptionTable(argv[3], captions) || !readText(source, svg)) {
            std::fprintf(stderr, "flagrun-art: cannot read %s or %s\n", argv[3], source.c_str());
            return 1;
        }
        std::vector<std::string> missing;
        temporary = output + ".svg";
        std::ofstream(temporary, std::ios::binary) << art::translateSvg(svg, captions, missing);
        for (const std::string& words : missing)
            std::fprintf(stderr, "flagrun-art: %s: no translation of \"%s\" in %s\n", argv[1], words.c_str(), argv[3]);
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
