// flagrun-sheet: cuts named frames out of one SVG and packs them into a
// sprite-frame sheet: an XML property list (format 2) and its texture.
//   flagrun-sheet <name.sheet> <asset dir>
// Frames are stored untrimmed and unrotated, so their offsets are zero.
#include "SheetSource.h"

#include "AtomicFile.h"
#include "Canvas.h"
#include "ShelfPacker.h"
#include "SvgDocument.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

constexpr int kSpacing = 2;      // pixels between frames in the texture
constexpr int kPageWidth = 256;  // pixels, unless a frame is wider; the texture grows downwards
constexpr int kMinimumPageHeight = 16;  // pixels

// The pointer leads into the sheet's own frame list, so that list must outlive the packed frames
// and must not grow or be reordered while they are in use.
struct PackedFrame {
    const sheets::FrameSource* source = nullptr;
    int x = 0, y = 0;  // in the texture, pixels
};

int fail(const std::string& message) {
    std::fprintf(stderr, "flagrun-sheet: %s\n", message.c_str());
    return 1;
}

// Splits at the last slash. A path without one comes back whole, and one ending in a slash gives
// an empty name.
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Looks at one input character at a time, so the ampersand that an entity brings in is not escaped
// again. Quotes pass through, which is valid because the results stand between tags and not in
// attributes.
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

// Shelf packing, tallest first; ties keep the description's order.
art::PageSize pack(const sheets::SheetSource& sheet, std::vector<PackedFrame>& packed) {
    // Holds one slot per frame in the same order. The loop after packing matches positions to
    // frames by index alone, so nothing may be skipped or sorted here.
    std::vector<art::ShelfSlot> slots;
    for (const auto& frame : sheet.frames) slots.push_back({frame.width, frame.height});
    const art::PageSize page = art::packShelvesTallestFirst(slots, kPageWidth, kSpacing, kMinimumPageHeight);
    for (size_t index = 0; index < sheet.frames.size(); ++index)
        packed.push_back({&sheet.frames[index], slots[index].x, slots[index].y});
    return page;
}

art::Canvas drawTexture(const art::Canvas& drawing, const std::vector<PackedFrame>& packed, art::PageSize page) {
    art::Canvas texture(page.width, page.height);
    cairo_t* cr = texture.newContext();
    for (const auto& frame : packed) {
        // A cairo clip can only shrink, so without this save and the matching restore the second
        // frame would be clipped to its overlap with the first and vanish.
        cairo_save(cr);
        cairo_rectangle(cr, frame.x, frame.y, frame.source->width, frame.source->height);
        cairo_clip(cr);
        // Shifts the whole drawing so that the frame's corner lands on its place in the texture. A
        // frame at (100, 40) in the drawing and (34, 0) in the texture gives an offset of (-66,
        // -40); the clip hides the rest of the drawing.
        cairo_set_source_surface(cr, drawing.surface(), frame.x - frame.source->x, frame.y - frame.source->y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return texture;
}

// Takes the list by value, so sorting it by name leaves the caller's packing order alone.
std::string plistText(std::vector<PackedFrame> packed, art::PageSize page, const std::string& textureName) {
    // Keys sorted by name, as packing tools write them.
    std::sort(packed.begin(), packed.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.source->name < b.source->name; });
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const PackedFrame& frame : packed) {
        // The same size serves as frame, colour rectangle and source size, because nothing is
        // trimmed. A 30 by 20 frame at (34, 0) is written as {{34,0},{30,20}}.
        const std::string size =
            "{" + std::to_string(frame.source->width) + "," + std::to_string(frame.source->height) + "}";
        plist << "    <key>" << escaped(frame.source->name) << "</key>\n    <dict>\n"
              << "      <key>frame</key><string>{{" << frame.x << "," << frame.y << "}," << size << "}</string>\n"
              << "      <key>offset</key><string>{0,0}</string>\n"
              << "      <key>rotated</key><false/>\n"
              << "      <key>sourceColorRect</key><string>{{0,0}," << size << "}</string>\n"
              << "      <key>sourceSize</key><string>" << size << "</string>\n    </dict>\n";
    }
    plist << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
          << "    <key>format</key><integer>2</integer>\n"
          << "    <key>realTextureFileName</key><string>" << escaped(textureName) << "</string>\n"
          << "    <key>size</key><string>{" << page.width << "," << page.height << "}</string>\n"
          << "    <key>textureFileName</key><string>" << escaped(textureName) << "</string>\n"
          << "  </dict>\n</dict>\n</plist>\n";
    return plist.str();
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when a step fails and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: flagrun-sheet <name.sheet> <asset dir>\n");
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string assetDir = argv[2];
    sheets::SheetSource sheet;
    std::string error;
    if (!sheets::readSheetSource(sourcePath, sheet, error)) return fail(error);

    art::SvgDocument svg(sheet.artPath);
    auto drawing = svg.render();
    if (!drawing) return fail(svg.error());
    // This check needs the size of the drawing, so it has to wait for the SVG, and it comes before
    // packing so that a bad frame stops the run with no output written.
    if (!sheets::checkFramesInside(sheet, svg.width(), svg.height(), error)) return fail(error);

    std::vector<PackedFrame> packed;
    const art::PageSize page = pack(sheet, packed);
    const std::string outputBase = assetDir + "/" + sheet.sheetPath;
    // The texture goes first: the property list is written only once the picture it names has been
    // saved.
    if (auto saveError = drawTexture(*drawing, packed, page).save(outputBase + ".png"); !saveError.empty())
        return fail(saveError);
    // The list names its texture without a directory, as both files lie side by side. A sheet path
    // of ui/icons writes ui/icons.png under the asset dir but records icons.png.
    const std::string plist = plistText(packed, page, baseName(sheet.sheetPath) + ".png");
    if (auto saveError = tools::saveTextAtomically(outputBase + ".plist", plist); !saveError.empty())
        return fail(saveError);
    return 0;
}
