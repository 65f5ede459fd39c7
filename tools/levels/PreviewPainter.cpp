/*
 * Paints a level in layers, each over the last: sky gradient, rendered map tiles, outlines of
 * hidden blocks, then object marks. paintPreview checks that the rendered map fits the level
 * before it draws, sets one scale on the cairo context and lets the helpers work in the map's own
 * pixels. drawObject picks colour and label and calls drawReach for the distance an object covers.
 * The helpers share the context's state, so their changes sit between save and restore.
 */
#include "PreviewPainter.h"

#include "AtomicFile.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace levels {

namespace {

struct Rgb {
    double r, g, b;
};

// Brings each channel from 0-255 to cairo's 0-1: 0xffd98a gives 255/255 = 1.0, 217/255 = 0.851 and
// 138/255 = 0.541.
constexpr Rgb hex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// Sky colours per style, top and bottom (the backgrounds' own palette).
void skyColours(const std::string& style, Rgb& top, Rgb& bottom) {
    // A style without a branch of its own, "tree" among them, takes the last pair, so top and
    // bottom are set in every case.
    if (style == "sand") top = hex(0xffd98a), bottom = hex(0xfff2d0);
    else if (style == "water") top = hex(0x1c5f9e), bottom = hex(0x7fd6e6);
    else if (style == "fire") top = hex(0x3b1626), bottom = hex(0x7a2f2a);
    else top = hex(0x8fd8ff), bottom = hex(0xe8f8ff);
}

Rgb markColour(const PlacedObject& object) {
    // The name decides first; the type counts only for names that have no colour of their own.
    if (object.name == "enemy") return hex(0xe0262b);
    if (object.name == "gadget") return hex(0x1e63d6);
    if (object.name == "mushroom") return hex(0x22a83a);
    if (object.type == "BirthPoint") return hex(0x11b8c4);
    return hex(0xb03ad0);
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The hidden block is transparent in the game; the preview outlines it.
void markHiddenBlocks(cairo_t* cr, const TileLayers& layers) {
    const double dashes[] = {4.0, 3.0};
    for (int row = 0; row < layers.height; ++row)
        for (int column = 0; column < layers.width; ++column) {
            // Layers store GIDs, so the set's first GID must be added to the local tile index
            // before comparing.
            if (layers.at(LayerId::Block, column, row) != kBlockFirstGid + BlockTile::hiddenLife) continue;
            // drawObject sets no dash pattern, so without the save and restore the object frames
            // drawn later would be dashed too.
            cairo_save(cr);
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_set_line_width(cr, 2);
            cairo_set_source_rgb(cr, 0.1, 0.7, 0.2);
            cairo_rectangle(cr, column * kTileSize + 2, row * kTileSize + 2, kTileSize - 4, kTileSize - 4);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
}

double propertyValue(const PlacedObject& object, const char* key) {
    // The first match wins. A missing property gives 0, which shrinks a reach line to nothing.
    for (const PlacedProperty& property : object.properties)
        if (property.key == key) return std::atof(property.value.c_str());
    return 0;
}

// What the object does over the level: patrol range, ladder travel.
void drawReach(cairo_t* cr, const PlacedObject& object) {
    // y grows downwards, so the bottom edge of the cell is one tile below object.y. The colour is
    // the caller's and must be set beforehand.
    const double x = object.x, bottom = object.y + kTileSize;
    cairo_set_line_width(cr, 3);
    if (object.type == "ladderLR" || object.type == "ladderUD") {
        constexpr double ladderWidth = 80, ladderHeight = 12;
        const double reach = propertyValue(object, "ladderDis");
        // The platform is centred on x. cairo_fill clears the path, so the travel line is stroked
        // by itself. With x at 400 and ladderDis 100, a ladderLR line runs from 300 to 500;
        // ladderUD spans the same distance up and down.
        cairo_rectangle(cr, x - ladderWidth / 2, bottom - ladderHeight, ladderWidth, ladderHeight);
        cairo_fill(cr);
        if (object.type == "ladderLR") {
            cairo_move_to(cr, x - reach, bottom - ladderHeight / 2);
            cairo_line_to(cr, x + reach, bottom - ladderHeight / 2);
        } else {
            cairo_move_to(cr, x, bottom - reach);
            cairo_line_to(cr, x, bottom + reach);
        }
        cairo_stroke(cr);
    } else if (object.type == "tortoise_round" || object.type == "tortoiseWUDI_round") {
        // The patrol is drawn to the left of x only.
        cairo_move_to(cr, x - propertyValue(object, "roundDis"), bottom - 4);
        cairo_line_to(cr, x, bottom - 4);
        cairo_stroke(cr);
    } else if (object.type == "tortoise_fly") {
        cairo_move_to(cr, x, bottom);
        cairo_line_to(cr, x, bottom + propertyValue(object, "flyDis"));
        cairo_stroke(cr);
    }
}

// A short word for the mark: what a designer calls the thing.
std::string markLabel(const PlacedObject& object) {
    static const std::pair<const char*, const char*> labels[] = {
        {"BirthPoint", "start"},         {"finalpoint", "final"},     {"flagpoint", "flag"},
        {"bridgestartpos", "bridge"},    {"bossstartpos", "arena"},   {"bossendpos", "arena end"},
        {"MushroomReward", "reward"},    {"tortoise_round", "patrol"}, {"tortoiseWUDI_round", "armoured"},
        {"tortoise_fly", "flyer"},       {"ladderLR", "ladder"},      {"ladderUD", "lift"},
    };
    // Types without an entry, such as "flower", are labelled with the type itself.
    for (const auto& [type, label] : labels)
        if (object.type == type) return label;
    return object.type;
}

void drawObject(cairo_t* cr, const PlacedObject& object) {
    const Rgb colour = markColour(object);
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, 0.85);
    drawReach(cr, object);
    cairo_set_line_width(cr, 3);
    // 1.5 is half the line width, so the outer edge of the stroke lands on the cell border.
    cairo_rectangle(cr, object.x + 1.5, object.y + 1.5, kTileSize - 3, kTileSize - 3);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 18);
    const std::string label = markLabel(object);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.c_str(), &extents);
    // Centres the inked letters over the cell; x_bearing is the gap between pen position and ink,
    // so it is taken off as well.
    const double labelX = object.x + kTileSize / 2.0 - extents.width / 2 - extents.x_bearing;
    const double labelY = object.y - 4;
    cairo_move_to(cr, labelX, labelY);
    cairo_text_path(cr, label.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 4);
    // Keeps the path for the fill. White must go first: half of its 4 pixels lies inside the
    // letters, and the fill covers that half, leaving a rim 2 pixels wide.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

std::string paintPreview(const CompiledLevel& level, const std::string& renderedTiles,
                         const std::string& outputPath) {
    SurfacePtr tiles(cairo_image_surface_create_from_png(renderedTiles.c_str()), cairo_surface_destroy);
    // cairo returns a surface in an error state rather than null, so the status has to be asked.
    if (cairo_surface_status(tiles.get()) != CAIRO_STATUS_SUCCESS) return "cannot read the rendered map " + renderedTiles;
    const int mapWidth = level.layers.width * kTileSize, mapHeight = level.layers.height * kTileSize;
    // Marks are placed by tile size, so a map rendered at another scale would put them over the
    // wrong cells.
    if (cairo_image_surface_get_width(tiles.get()) != mapWidth || cairo_image_surface_get_height(tiles.get()) != mapHeight)
        return "the rendered map " + renderedTiles + " is not the map's pixel size";
    const int width = static_cast<int>(std::lround(mapWidth * kPreviewScale));
    const int height = static_cast<int>(std::lround(mapHeight * kPreviewScale));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    // From here on coordinates are map pixels: with a scale of 0.5, x 400 lands at 200 in the
    // picture.
    cairo_scale(cr, kPreviewScale, kPreviewScale);

    Rgb top, bottom;
    skyColours(level.style, top, bottom);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, mapHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    cairo_set_source_surface(cr, tiles.get(), 0, 0);
    cairo_paint(cr);
    markHiddenBlocks(cr, level.layers);
    for (const PlacedObject& object : level.objects) drawObject(cr, object);
    cairo_destroy(cr);

    // The callback writes to the path it is given, not to outputPath, and reports success as a
    // bool.
    return tools::saveAtomically(outputPath, [&](const std::string& temporary) {
        return cairo_surface_write_to_png(surface.get(), temporary.c_str()) == CAIRO_STATUS_SUCCESS;
    });
}

}  // namespace levels
