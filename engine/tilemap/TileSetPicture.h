// TileSetPicture: a tile set's picture rebuilt with every tile in a cell of
// its own, one pixel wider on each side, the border repeating the tile's edge
// pixels. Drawn with texture coordinates exactly on the tile's box, a tile
// shows its own texels one for one at 1:1, and a scaled or smoothly filtered
// draw blends only the tile's own colours at its edges: no seams, no bleeding
// from the neighbouring tile of the set. Its sides are powers of two.
//
// Asked to, it also holds each tile turned on its side (transposed), so a
// tile flipped along its diagonal is drawn as a plain rectangle too.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/platform/Image.h"
#include "engine/tilemap/TmxMap.h"

namespace eng {

class TileSetPicture {
public:
    // `source` is the tile set's picture as loaded; tiles beyond it stay
    // transparent. The tile set's transparent colour, if any, becomes clear.
    TileSetPicture(const Image& source, const TmxTileset& tileset, bool sideways);

    // The rebuilt picture, handed over once (to make the texture).
    Image takeImage() { return std::move(image_); }
    // The tile's box in the rebuilt picture (pixels, y down); false for a
    // tile the source picture does not hold.
    bool tileRect(std::uint32_t localId, Rect& rect) const;
    // The transposed copy's box (h wide, w tall); false when not built.
    bool sidewaysRect(std::uint32_t localId, Rect& rect) const;

private:
    Rect cell(int id, bool turned) const;

    Image image_;
    int count_ = 0;
    int columns_ = 1, rows_ = 1;
    int tileWidth_ = 0, tileHeight_ = 0;
    bool sideways_ = false;
};

}  // namespace eng
