#include "engine/tilemap/TileSetPicture.h"

#include <algorithm>

namespace eng {
namespace {

constexpr int kBorder = 1;  // px repeated around each tile

// Sides are powers of two, so every texel edge is exact in texture
// coordinates (a renderer that turns them back into whole texels never
// rounds a tile's edge down by one).
int powerOfTwoAtLeast(int pixels) {
    int side = 1;
    while (side < pixels) side *= 2;
    return side;
}

}  // namespace

TileSetPicture::TileSetPicture(const Image& source, const TmxTileset& tileset, bool sideways)
    : tileWidth_(tileset.tileWidth), tileHeight_(tileset.tileHeight), sideways_(sideways) {
    columns_ = std::max(1, tileset.columns);
    // No more tiles than the picture holds, however many the file claims.
    int fitting = std::max(1, tmxTilesAcross(source.height(), tileset.margin, tileset.spacing, tileHeight_));
    count_ = std::min(fitting * columns_, tileset.tileCount > 0 ? tileset.tileCount : fitting * columns_);
    rows_ = (count_ + columns_ - 1) / columns_;
    const int width = columns_ * (std::max(tileWidth_, tileHeight_) + 2 * kBorder);
    const int height = rows_ * (tileHeight_ + 2 * kBorder) + (sideways ? rows_ * (tileWidth_ + 2 * kBorder) : 0);
    image_ = Image(powerOfTwoAtLeast(width), powerOfTwoAtLeast(height));
    Color4 clear;
    const bool keyed = tmxTransparentColor(tileset.transparentColor, clear);
    for (int id = 0; id < count_; ++id) {
        TmxPixelRect from = tileset.tileRect(static_cast<std::uint32_t>(id));
        for (bool turned : {false, true}) {
            if (turned && !sideways) break;
            Rect to = cell(id, turned);
            // Each cell pixel copies the nearest pixel of the tile: the border
            // repeats the edge. Turned: x and y swap (a transpose).
            for (int y = -kBorder; y < int(to.size.height) + kBorder; ++y) {
                for (int x = -kBorder; x < int(to.size.width) + kBorder; ++x) {
                    int tx = turned ? y : x, ty = turned ? x : y;
                    int sx = from.x + std::clamp(tx, 0, tileWidth_ - 1), sy = from.y + std::clamp(ty, 0, tileHeight_ - 1);
                    if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height()) continue;
                    Color4 pixel = source.pixel(sx, sy);
                    if (keyed && pixel.r == clear.r && pixel.g == clear.g && pixel.b == clear.b) pixel = {0, 0, 0, 0};
                    image_.setPixel(int(to.origin.x) + x, int(to.origin.y) + y, pixel);
                }
            }
        }
    }
}

Rect TileSetPicture::cell(int id, bool turned) const {
    const int w = turned ? tileHeight_ : tileWidth_, h = turned ? tileWidth_ : tileHeight_;
    const int cellWidth = std::max(tileWidth_, tileHeight_) + 2 * kBorder;
    const int top = turned ? rows_ * (tileHeight_ + 2 * kBorder) : 0;
    return Rect(float((id % columns_) * cellWidth + kBorder), float(top + (id / columns_) * (h + 2 * kBorder) + kBorder),
                float(w), float(h));
}

bool TileSetPicture::tileRect(std::uint32_t localId, Rect& rect) const {
    if (localId >= static_cast<std::uint32_t>(count_)) return false;
    rect = cell(static_cast<int>(localId), false);
    return true;
}

bool TileSetPicture::sidewaysRect(std::uint32_t localId, Rect& rect) const {
    if (!sideways_ || localId >= static_cast<std::uint32_t>(count_)) return false;
    rect = cell(static_cast<int>(localId), true);
    return true;
}

}  // namespace eng
