// flagrun-art: rasterises one SVG at its own pixel size into a PNG or JPEG.
//   flagrun-art <source.svg> <output.png|output.jpg>
#include "SvgDocument.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: flagrun-art <source.svg> <output.png|.jpg>\n");
        return 2;
    }
    art::SvgDocument document(argv[1]);
    auto canvas = document.render();
    if (!canvas) {
        std::fprintf(stderr, "flagrun-art: %s\n", document.error().c_str());
        return 1;
    }
    const std::string error = canvas->save(argv[2]);
    if (!error.empty()) {
        std::fprintf(stderr, "flagrun-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
