// TileMapLayer: one tile layer of a TileMap, drawn as batched quads.
//
// Cells are (col, row) with row 0 at the TOP, as in the map file. Drawing
// covers only the cells in view, in the map's render order, one batch per run
// of consecutive cells that share a texture. A tile gets
// its own Sprite only when asked for (tileAt); from then on that sprite, a
// child of the layer, draws the tile and can run actions. Removing the sprite
// from its parent, or removing the tile, empties the cell.
//
// Units: node space is map pixels, y up, origin at the map's bottom-left.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/platform/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TmxMap.h"

namespace eng {

class Texture;
class TileMap;

class TileMapLayer : public Node {
public:
    // --- tiles ---------------------------------------------------------------------------
    // Size in tiles.
    int columns() const { return layer_.width; }
    int rows() const { return layer_.height; }
    bool containsCell(int col, int row) const { return col >= 0 && row >= 0 && col < columns() && row < rows(); }
    // The tile id at a cell with the flip bits cleared; 0 = empty or outside.
    std::uint32_t tileGidAt(int col, int row);
    // The same with its flip bits (kGidFlip*).
    std::uint32_t tileGidAndFlagsAt(int col, int row);
    // The tile's own sprite (made on the first call), or nullptr for an empty cell.
    Sprite* tileAt(int col, int row);
    // Empties the cell (and removes its sprite, if any).
    void removeTileAt(int col, int row);
    // Puts a tile (flip bits allowed) in a cell; 0 empties it. Ignored for
    // ids no tile set has. An existing sprite of the cell is removed.
    void setTileGid(std::uint32_t gid, int col, int row);
    // Bottom-left corner of a cell in layer space (y up).
    Vec2 positionAt(int col, int row) const;
    // The cell holding a point of layer space (y up); false when outside the layer.
    bool cellAt(Vec2 point, int& col, int& row) const;

    // --- look ----------------------------------------------------------------------------
    // Linear (true) or nearest-texel filtering of this layer's tile-set textures.
    // The textures are the map's: every layer drawing the same tile set sees the change.
    void setSmooth(bool smooth);
    const std::string& layerName() const { return layer_.name; }
    const TmxProperties& properties() const { return layer_.properties; }

    // --- drawing -------------------------------------------------------------------------
    void draw(DrawContext& context, const Affine& transform) override;
    // Quads emitted by the last draw (for tests and benchmarks).
    int lastDrawnTileCount() const { return lastDrawnTiles_; }

protected:
    TileMapLayer() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);
    bool init(TileMap* map, const TmxLayer& layer);

private:
    friend class TileMap;
    std::size_t cellIndex(int col, int row) const { return std::size_t(row) * std::size_t(layer_.width) + std::size_t(col); }
    // A tile's sprite taken off this layer empties its cell there and then,
    // so no look-up ever searches the sprites.
    void childRemoved(Node* child) override;
    // Draws and empties the tiles gathered for one texture.
    void flushTiles(DrawContext& context, const Affine& transform, int textureIndex);

    TileMap* map_ = nullptr;  // the owner (the map retains this layer)
    TmxLayer layer_;
    std::unordered_map<std::size_t, Ptr<Sprite>> sprites_;  // cell index -> its sprite
    std::unordered_map<const Node*, std::size_t> spriteCells_;  // the same, sprite -> cell index
    std::vector<std::vector<Vertex>> scratch_;  // per texture: 4 corners a tile, reused every frame
    std::vector<std::uint16_t> quadIndices_;    // 0 1 2 2 1 3, then the same for each later quad
    int lastDrawnTiles_ = 0;
};

}  // namespace eng
