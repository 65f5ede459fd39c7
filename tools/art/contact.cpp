// flagrun-contact: lays built pictures out on a checkerboard with their names,
// so the whole look can be reviewed at once.
//   flagrun-contact <output.png> <asset dir> <picture>...
// A picture is a path relative to the asset dir, or <label>=<file.svg> for
// outputs cairo cannot read back (JPEG): the source is drawn instead.
#include "Canvas.h"
#include "SvgDocument.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSheetWidth = 1600;   // pixels
constexpr int kGap = 12;            // pixels between tiles
constexpr int kLabelHeight = 16;    // pixels under each tile
constexpr int kLabelBaseline = 12;  // pixels from a tile's bottom to its label's baseline
constexpr double kLabelSize = 11;   // pixels
constexpr int kMinTileWidth = 120;  // pixels, so a tiny picture's label still fits
constexpr int kChecker = 8;         // checkerboard square, pixels
constexpr double kMaxTileWidth = kSheetWidth - 2 * kGap;

struct Tile {
    std::string name;
    cairo_surface_t* picture = nullptr;
    double scale = 1;
    int x = 0, y = 0, width = 0, height = 0;
};

void checkerboard(cairo_t* cr, int x, int y, int width, int height) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    for (int cy = 0; cy * kChecker < height; ++cy)
        for (int cx = 0; cx * kChecker < width; ++cx) {
            const double shade = (cx + cy) % 2 ? 0.78 : 0.9;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + cx * kChecker, y + cy * kChecker, kChecker, kChecker);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Reads one picture argument; returns an error text, empty on success.
std::string loadTile(const std::string& root, const std::string& argument, Tile& tile) {
    const auto equals = argument.find('=');
    tile.name = argument.substr(0, equals);
    if (equals == std::string::npos) {
        tile.picture = cairo_image_surface_create_from_png((root + "/" + tile.name).c_str());
    } else {
        art::SvgDocument source(argument.substr(equals + 1));
        auto canvas = source.render();
        if (!canvas) return source.error();
        tile.picture = cairo_surface_reference(canvas->surface());
    }
    if (cairo_surface_status(tile.picture) != CAIRO_STATUS_SUCCESS) return "cannot read " + root + "/" + tile.name;
    const int w = cairo_image_surface_get_width(tile.picture);
    const int h = cairo_image_surface_get_height(tile.picture);
    tile.scale = std::min(1.0, kMaxTileWidth / w);
    tile.width = std::max(static_cast<int>(w * tile.scale), kMinTileWidth);
    tile.height = static_cast<int>(h * tile.scale);
    return {};
}

// Rows left to right; returns the sheet's height in pixels.
int layOut(std::vector<Tile>& tiles) {
    int x = kGap, y = kGap, rowHeight = 0;
    for (auto& tile : tiles) {
        if (x + tile.width + kGap > kSheetWidth) {
            x = kGap;
            y += rowHeight + kLabelHeight + kGap;
            rowHeight = 0;
        }
        tile.x = x;
        tile.y = y;
        x += tile.width + kGap;
        rowHeight = std::max(rowHeight, tile.height);
    }
    return y + rowHeight + kLabelHeight + kGap;
}

void drawTile(cairo_t* cr, const Tile& tile) {
    const int w = static_cast<int>(cairo_image_surface_get_width(tile.picture) * tile.scale);
    checkerboard(cr, tile.x, tile.y, w, tile.height);
    cairo_save(cr);
    cairo_translate(cr, tile.x, tile.y);
    cairo_scale(cr, tile.scale, tile.scale);
    cairo_set_source_surface(cr, tile.picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, tile.x, tile.y + tile.height + kLabelBaseline);
    cairo_show_text(cr, tile.name.c_str());
}

int fail(const std::string& message) {
    std::fprintf(stderr, "flagrun-contact: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: flagrun-contact <output.png> <asset dir> <picture>...\n");
        return 2;
    }
    std::vector<Tile> tiles;
    for (int i = 3; i < argc; ++i) {
        Tile tile;
        if (const std::string error = loadTile(argv[2], argv[i], tile); !error.empty()) return fail(error);
        tiles.push_back(tile);
    }
    art::Canvas sheet(kSheetWidth, layOut(tiles));
    cairo_t* cr = sheet.newContext();
    cairo_set_source_rgb(cr, 0.55, 0.56, 0.6);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kLabelSize);
    for (auto& tile : tiles) {
        drawTile(cr, tile);
        cairo_surface_destroy(tile.picture);
    }
    cairo_destroy(cr);
    if (const std::string error = sheet.save(argv[1]); !error.empty()) return fail(error);
    return 0;
}
