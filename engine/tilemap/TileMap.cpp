#include "engine/tilemap/TileMap.h"

#include <cassert>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Texture.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TmxReader.h"

namespace eng {
namespace {

constexpr const char* kAnimationSchedule = "tile animations";
constexpr float kMillisecondsPerSecond = 1000;

// The local id an animated tile shows after `seconds`.
std::uint32_t animationFrame(const TmxTile& tile, float seconds) {
    // With frames of 100 and 200 ms, 0.5 s gives 500 % 300 = 200; taking off the first frame's 100
    // leaves 100, which falls within the second frame.
    long long total = 0;
    for (const TmxFrame& frame : tile.animation) total += frame.durationMs;
    // Without any duration there is no cycle, and the modulo below would divide by zero.
    if (total <= 0) return tile.animation.front().localId;
    long long at = static_cast<long long>(seconds * kMillisecondsPerSecond) % total;
    for (const TmxFrame& frame : tile.animation) {
        if (at < frame.durationMs) return frame.localId;
        at -= frame.durationMs;
    }
    return tile.animation.back().localId;
}

// The picture turned on its side: pixel (x, y) of the copy is (y, x) of the picture.
Image transposed(const Image& picture) {
    Image turned(picture.height(), picture.width());
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x) turned.setPixel(x, y, picture.pixel(y, x));
    return turned;
}

// A transposed copy of a shared picture, built again from it when its pixels
// are wanted after upload.
Texture* transposedTexture(Texture* source) {
    Texture* turned = Texture::createFromImage(transposed(source->image()));
    turned->setSmooth(source->isSmooth());
    turned->setReloader([shared = Ptr<Texture>(source)](Image& again) {
        const Image& from = shared->image();
        if (from.empty()) return false;
        again = transposed(from);
        return true;
    });
    return turned;
}

}  // namespace

TileMap* TileMap::create(const std::string& tmxAssetPath, std::string* error) {
    auto* map = new TileMap();
    if (!map->initWithFile(tmxAssetPath, error)) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

TileMap* TileMap::createWithMap(TmxMap map) { return makeAutoreleased<TileMap>(std::move(map)); }

bool TileMap::initWithFile(const std::string& tmxAssetPath, std::string* error) {
    TmxMap map;
    std::string reason;
    if (!loadTmx(tmxAssetPath, map, reason)) {
        ENG_LOG_ERROR("%s", reason.c_str());
        if (error) *error = reason;
        return false;
    }
    return initWithMap(std::move(map));
}

bool TileMap::initWithMap(TmxMap map) {
    assert(layers_.empty() && "a tile map is initialised once");
    map_ = std::move(map);
    setContentSize(Size(float(map_.pixelWidth()), float(map_.pixelHeight())));
    auto addTexture = [&](const std::string& path) {
        Texture* texture = TextureCache::instance().addImage(path);  // logs a missing picture once
        if (!texture) return -1;
        for (std::size_t i = 0; i < textures_.size(); ++i)
            if (textures_[i].get() == texture) return static_cast<int>(i);
        textures_.emplace_back(texture);
        return static_cast<int>(textures_.size()) - 1;
    };
    images_.resize(map_.tilesets.size());
    // Tile sets some cell shows flipped along the diagonal get turned copies
    // (of those tiles only, in image collections).
    std::vector<bool> sideways(map_.tilesets.size(), false);
    std::vector<std::set<std::uint32_t>> turnedTiles(map_.tilesets.size());
    auto needsTurned = [&](std::uint32_t gid) {
        if (!(gid & kGidFlipDiagonal)) return;
        const TmxTileset* owner = map_.tilesetForGid(gid);
        if (!owner) return;
        const std::size_t index = std::size_t(owner - map_.tilesets.data());
        sideways[index] = true;
        const std::uint32_t local = gidWithoutFlags(gid) - owner->firstGid;
        turnedTiles[index].insert(local);
        // An animated tile shows its frames turned too.
        if (auto tile = owner->tiles.find(local); tile != owner->tiles.end())
            for (const TmxFrame& frame : tile->second.animation) turnedTiles[index].insert(frame.localId);
    };
    for (const TmxLayer& layer : map_.layers)
        for (std::uint32_t gid : layer.gids) needsTurned(gid);
    // Tile objects too, a quarter turn being a flip (see tileObjectFlips).
    for (const TmxObjectGroup& group : map_.objectGroups)
        for (const TmxObject& object : group.objects)
            if (object.gid) needsTurned(tileObjectFlips(object));
    for (std::size_t i = 0; i < map_.tilesets.size(); ++i) {
        TmxTileset& tileset = map_.tilesets[i];
        if (!tileset.image.empty()) {
            // The shared picture, rebuilt for this map with a border round each tile.
            Texture* source = TextureCache::instance().addImage(tileset.image);  // logs a missing picture once
            if (!source) continue;
            // The picture's real size decides the grid.
            tileset.fitToPicture(source->pixelWidth(), source->pixelHeight());
            // Tiles the picture does not hold are left empty; say which file asked for them.
            const int count = std::max(1, tileset.tileCount);
            const TmxPixelRect last = tileset.tileRect(std::uint32_t(count - 1));
            const TmxPixelRect lastInRow = tileset.tileRect(std::uint32_t(std::min(count, tileset.columns) - 1));
            if (source->pixelWidth() < lastInRow.x + lastInRow.width || source->pixelHeight() < last.y + last.height)
                ENG_LOG_ERROR("%s: picture %s is %d x %d px, too small for the %d tiles of \"%s\"",
                              tileset.imageWhere.c_str(), tileset.image.c_str(), source->pixelWidth(),
                              source->pixelHeight(), count, tileset.name.c_str());
            TileSetPicture& picture = images_[i].picture.emplace(source->image(), tileset, sideways[i]);
            Texture* rebuilt = Texture::createFromImage(picture.takeImage());
            rebuilt->setSmooth(source->isSmooth());
            // Built again from the shared picture if its pixels are wanted
            // after upload; the shared picture itself is drawn by no one.
            rebuilt->setReloader([shared = Ptr<Texture>(source), tileset, flip = bool(sideways[i])](Image& again) {
                const Image& from = shared->image();
                if (from.empty()) return false;
                again = TileSetPicture(from, tileset, flip).takeImage();
                shared->releaseImage();
                return true;
            });
            source->releaseImage();
            textures_.emplace_back(rebuilt);
            images_[i].texture = static_cast<int>(textures_.size()) - 1;
        } else {
            for (const auto& [id, tile] : tileset.tiles) images_[i].tileTextures[id] = addTexture(tile.image);
            for (std::uint32_t id : turnedTiles[i]) {
                auto plain = images_[i].tileTextures.find(id);
                if (plain == images_[i].tileTextures.end() || plain->second < 0) continue;
                textures_.emplace_back(transposedTexture(textures_[std::size_t(plain->second)].get()));
                images_[i].turnedTextures[id] = static_cast<int>(textures_.size()) - 1;
            }
        }
    }
    for (const TmxTileset& tileset : map_.tilesets)
        for (const auto& [id, tile] : tileset.tiles)
            if (!tile.animation.empty()) animatedTiles_[tileset.firstGid + id] = &tile;
    // Own key, not update(): a subclass may override update() without calling us.
    if (!animatedTiles_.empty()) schedule(kAnimationSchedule, [this](float dt) { animationSeconds_ += dt; });
    // Tile layer i draws at z = i; an image layer shares the z of the tile
    // layer after it and is added first, so it draws below that one.
    std::size_t nextImage = 0;
    auto addImageLayersBelow = [&](std::size_t tileLayer) {
        for (; nextImage < map_.imageLayers.size() && map_.imageLayers[nextImage].tileLayersBelow <= tileLayer; ++nextImage) {
            auto* node = makeAutoreleased<TileMapImageLayer>(map_.imageLayers[nextImage], float(map_.pixelHeight()));
            addChild(node, int(tileLayer));
            imageLayers_.push_back(node);
        }
    };
    for (std::size_t i = 0; i < map_.layers.size(); ++i) {
        addImageLayersBelow(i);
        auto* node = makeAutoreleased<TileMapLayer>(this, map_.layers[i]);
        addChild(node, int(i));
        layers_.push_back(node);
    }
    addImageLayersBelow(map_.layers.size());
    return true;
}

TileMapLayer* TileMap::layer(const std::string& name) const {
    for (TileMapLayer* candidate : layers_)
        if (candidate->layerName() == name) return candidate;
    return nullptr;
}

void TileMap::setSmooth(bool smooth) {
    // Each layer changes only the textures its own cells use, so a texture used by no layer keeps
    // its filter.
    for (TileMapLayer* layer : layers_) layer->setSmooth(smooth);
}

int TileMap::textureIndex(std::uint32_t gid) const {
    const TmxTileset* tileset = map_.tilesetForGid(gid);
    if (!tileset) return -1;
    // The tile set's position within the map's vector is also its position in images_.
    const TilesetImages& images = images_[std::size_t(tileset - map_.tilesets.data())];
    if (!tileset->image.empty()) return images.texture;
    auto found = images.tileTextures.find(gidWithoutFlags(gid) - tileset->firstGid);
    return found == images.tileTextures.end() ? -1 : found->second;
}

int TileMap::tileImage(std::uint32_t gid, Rect& rectPixels, bool* sideways) const {
    if (sideways) *sideways = false;
    if (!animatedTiles_.empty()) {
        auto animated = animatedTiles_.find(gidWithoutFlags(gid));
        if (animated != animatedTiles_.end()) {
            const TmxTileset* tileset = map_.tilesetForGid(gid);
            gid = (gid & kGidFlagMask) | (tileset->firstGid + animationFrame(*animated->second, animationSeconds_));
        }
    }
    const TmxTileset* tileset = map_.tilesetForGid(gid);
    int index = textureIndex(gid);
    if (!tileset || index < 0) return -1;
    const Texture* texture = textures_[std::size_t(index)].get();
    std::uint32_t local = gidWithoutFlags(gid) - tileset->firstGid;
    const TilesetImages& images = images_[std::size_t(tileset - map_.tilesets.data())];
    if (tileset->image.empty()) {
        if (sideways && (gid & kGidFlipDiagonal)) {
            if (auto turned = images.turnedTextures.find(local); turned != images.turnedTextures.end()) {
                index = turned->second;
                texture = textures_[std::size_t(index)].get();
                *sideways = true;
            }
        }
        rectPixels = Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight()));
        return index;
    }
    if (!images.picture) return -1;
    if (sideways && (gid & kGidFlipDiagonal) && images.picture->sidewaysRect(local, rectPixels)) {
        *sideways = true;
        return index;
    }
    return images.picture->tileRect(local, rectPixels) ? index : -1;
}

}  // namespace eng
