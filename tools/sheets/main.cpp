// flagrun-sheet: cuts named frames out of one SVG and packs them into a
// sprite-frame sheet: an XML property list (format 2) and its texture.
//   flagrun-sheet <name.sheet> <asset dir>
// Description lines (# starts a comment):
//   art <file.svg>                      the frames, drawn side by side
//   sheet <path without extension>      output, relative to the asset dir
//   frame <name> <x> <y> <w> <h>        a frame and its rectangle in the SVG, pixels
// Frames are stored untrimmed and unrotated, so their offsets are zero.
#include "Canvas.h"
#include "ShelfPacker.h"
#include "SvgDocument.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

namespace {

constexpr int kSpacing = 2;      // pixels between frames in the texture
constexpr int kPageWidth = 256;  // pixels; the texture grows downwards
constexpr int kMinimumPageHeight = 16;  // pixels

struct Frame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // in the SVG
    int packedX = 0, packedY = 0;             // in the texture
};

int fail(const std::string& message) {
    std::fprintf(stderr, "flagrun-sheet: %s\n", message.c_str());
    return 1;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: flagrun-sheet <name.sheet> <asset dir>\n");
        return 2;
    }
    const std::string sourcePath = argv[1];
    std::ifstream source(sourcePath);
    if (!source) return fail(sourcePath + ": cannot open");
    std::string artPath, sheetPath, line;
    std::vector<Frame> frames;
    int number = 0;
    while (std::getline(source, line)) {
        ++number;
        const std::string where = sourcePath + ":" + std::to_string(number) + ": ";
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "art") {
            if (!(words >> artPath)) return fail(where + "art needs a file");
            artPath = directoryOf(sourcePath) + "/" + artPath;
        } else if (word == "sheet") {
            if (!(words >> sheetPath)) return fail(where + "sheet needs a path");
        } else if (word == "frame") {
            Frame frame;
            if (!(words >> frame.name >> frame.x >> frame.y >> frame.width >> frame.height) || frame.width <= 0 ||
                frame.height <= 0)
                return fail(where + "frame needs name x y w h");
            for (const auto& other : frames)
                if (other.name == frame.name) return fail(where + "frame " + frame.name + " named twice");
            frames.push_back(frame);
        } else {
            return fail(where + "unknown word \"" + word + "\"");
        }
    }
    if (artPath.empty() || sheetPath.empty() || frames.empty()) return fail(sourcePath + ": needs art, sheet and frames");

    art::SvgDocument svg(artPath);
    auto drawing = svg.render();
    if (!drawing) return fail(svg.error());
    for (const auto& frame : frames)
        if (frame.x < 0 || frame.y < 0 || frame.x + frame.width > svg.width() || frame.y + frame.height > svg.height())
            return fail(sourcePath + ": frame " + frame.name + " lies outside " + artPath);

    // Shelf packing, tallest first; ties keep the description's order.
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frames[a].height > frames[b].height; });
    std::vector<art::ShelfSlot> slots(frames.size());
    std::vector<art::ShelfSlot*> packing;
    for (size_t index : order) {
        slots[index] = {frames[index].width, frames[index].height};
        packing.push_back(&slots[index]);
    }
    const int pageHeight = art::packShelves(packing, kPageWidth, kSpacing, kMinimumPageHeight);
    for (size_t index = 0; index < frames.size(); ++index) {
        frames[index].packedX = slots[index].x;
        frames[index].packedY = slots[index].y;
    }

    art::Canvas texture(kPageWidth, pageHeight);
    cairo_t* cr = texture.newContext();
    for (const auto& frame : frames) {
        cairo_save(cr);
        cairo_rectangle(cr, frame.packedX, frame.packedY, frame.width, frame.height);
        cairo_clip(cr);
        cairo_set_source_surface(cr, drawing->surface(), frame.packedX - frame.x, frame.packedY - frame.y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const std::string assetDir = argv[2];
    const std::string textureName = baseName(sheetPath) + ".png";
    if (auto error = texture.save(assetDir + "/" + sheetPath + ".png"); !error.empty()) return fail(error);

    // Keys sorted by name, as packing tools write them.
    std::vector<const Frame*> sorted;
    for (const auto& frame : frames) sorted.push_back(&frame);
    std::sort(sorted.begin(), sorted.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const Frame* frame : sorted) {
        const std::string size = "{" + std::to_string(frame->width) + "," + std::to_string(frame->height) + "}";
        plist << "    <key>" << escaped(frame->name) << "</key>\n    <dict>\n"
              << "      <key>frame</key><string>{{" << frame->packedX << "," << frame->packedY << "}," << size
              << "}</string>\n"
              << "      <key>offset</key><string>{0,0}</string>\n"
              << "      <key>rotated</key><false/>\n"
              << "      <key>sourceColorRect</key><string>{{0,0}," << size << "}</string>\n"
              << "      <key>sourceSize</key><string>" << size << "</string>\n    </dict>\n";
    }
    plist << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
          << "    <key>format</key><integer>2</integer>\n"
          << "    <key>realTextureFileName</key><string>" << escaped(textureName) << "</string>\n"
          << "    <key>size</key><string>{" << kPageWidth << "," << pageHeight << "}</string>\n"
          << "    <key>textureFileName</key><string>" << escaped(textureName) << "</string>\n"
          << "  </dict>\n</dict>\n</plist>\n";
    std::ofstream out(assetDir + "/" + sheetPath + ".plist", std::ios::binary);
    out << plist.str();
    return out ? 0 : fail("cannot write " + sheetPath + ".plist");
}
