// TileMap: a node showing an orthogonal TMX map, one TileMapLayer child per
// tile layer and one TileMapImageLayer per image layer (bottom first), with
// the map's tile sets, properties and object groups.
//
// Units: node space is map pixels, y up, origin at the map's bottom-left;
// cells are (col, row) with row 0 at the top, as in the file. Object
// positions are y up (see TmxMap.h).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Texture.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TileMapImageLayer.h"
#include "engine/tilemap/TileMapLayer.h"
#include "engine/tilemap/TileSetPicture.h"
#include "engine/tilemap/TmxMap.h"

namespace eng {

class Texture;

class TileMap : public Node {
public:
    // --- creation ------------------------------------------------------------------------
    // Loads the map, its tile sets and their textures. nullptr when the map
    // does not load (the reason is logged and put in `error`). A missing
    // tile-set picture is logged and its tiles draw nothing.
    static TileMap* create(const std::string& tmxAssetPath, std::string* error = nullptr);
    static TileMap* createWithMap(TmxMap map);
    // For subclasses' own create(): loads the map into this node. False
    // (logged, and put in `error`) when it does not load.
    bool initWithFile(const std::string& tmxAssetPath, std::string* error = nullptr);
    bool initWithMap(TmxMap map);

    // --- the map -------------------------------------------------------------------------
    const TmxMap& map() const { return map_; }
    // Size in tiles; tile size in pixels.
    Size mapSize() const { return Size(float(map_.width), float(map_.height)); }
    Size tileSize() const { return Size(float(map_.tileWidth), float(map_.tileHeight)); }
    const TmxProperties& properties() const { return map_.properties; }
    // Properties of a tile id (flip bits ignored), or nullptr when it has none.
    const TmxProperties* propertiesForGid(std::uint32_t gid) const { return map_.tileProperties(gid); }

    // --- layers and objects --------------------------------------------------------------
    TileMapLayer* layer(const std::string& name) const;
    const std::vector<TileMapLayer*>& layers() const { return layers_; }
    // Image layers, bottom first, drawn in their place among the tile layers.
    const std::vector<TileMapImageLayer*>& imageLayers() const { return imageLayers_; }
    const TmxObjectGroup* objectGroup(const std::string& name) const { return map_.objectGroup(name); }
    // Linear (true) or nearest-texel filtering for every layer.
    void setSmooth(bool smooth);

    // --- tiles (used by the layers) --------------------------------------------------------
    // Index in textures() and pixel rectangle (y down) of a tile id's picture;
    // -1 when it has none. Tiles with a frame animation in their tile set
    // show their current frame. With `sideways` given, a tile flipped along
    // its diagonal comes as its turned copy when the picture has one (then
    // *sideways is true and only the H and V flips remain to apply).
    int tileImage(std::uint32_t gid, Rect& rectPixels, bool* sideways = nullptr) const;
    // Seconds the tile animations have run (advanced by the node's own schedule).
    float tileAnimationTime() const { return animationSeconds_; }
    void setTileAnimationTime(float seconds) { animationSeconds_ = seconds; }
    // The index of a tile's texture among textures(), or -1 (ignores animation).
    int textureIndex(std::uint32_t gid) const;
    const std::vector<Ptr<Texture>>& textures() const { return textures_; }

protected:
    TileMap() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);
    bool init(TmxMap map) { return initWithMap(std::move(map)); }

private:
    struct TilesetImages {
        int texture = -1;                                   // image tile sets: the rebuilt picture
        std::optional<TileSetPicture> picture;              // and where each tile lies in it
        std::unordered_map<std::uint32_t, int> tileTextures; // image collections: local id -> texture
        std::unordered_map<std::uint32_t, int> turnedTextures; // and its transposed copy, when a cell needs one
    };

    TmxMap map_;
    std::vector<TileMapLayer*> layers_;  // children, retained as such
    std::vector<TileMapImageLayer*> imageLayers_;  // children too
    std::vector<Ptr<Texture>> textures_;
    std::vector<TilesetImages> images_;  // parallel to map_.tilesets
    std::unordered_map<std::uint32_t, const TmxTile*> animatedTiles_;  // by tile id
    float animationSeconds_ = 0;
};

}  // namespace eng
