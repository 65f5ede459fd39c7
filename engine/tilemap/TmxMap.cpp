#include "engine/tilemap/TmxMap.h"

#include "engine/core/Log.h"

namespace eng {

TmxTint multiplyTints(TmxTint a, TmxTint b) {
    auto times = [](unsigned char x, unsigned char y) { return static_cast<unsigned char>((x * y + 127) / 255); };
    return {times(a.r, b.r), times(a.g, b.g), times(a.b, b.b), times(a.a, b.a)};
}

TmxPixelRect TmxTileset::tileRect(std::uint32_t localId) const {
    if (columns <= 0) return {0, 0, tileWidth, tileHeight};
    int col = static_cast<int>(localId % static_cast<std::uint32_t>(columns));
    int row = static_cast<int>(localId / static_cast<std::uint32_t>(columns));
    return {margin + col * (tileWidth + spacing), margin + row * (tileHeight + spacing), tileWidth, tileHeight};
}

void TmxTileset::fitToPicture(int pictureWidth, int pictureHeight) {
    imageWidth = pictureWidth, imageHeight = pictureHeight;
    const int across = tmxTilesAcross(pictureWidth, margin, spacing, tileWidth);
    if (columns != 0 && columns != across)
        ENG_LOG_WARN("%s: picture %s holds %d columns of tiles, not %d; drawn with %d", imageWhere.c_str(),
                     image.c_str(), across, columns, across);
    columns = across;
    if (tileCount == 0) tileCount = across * tmxTilesAcross(pictureHeight, margin, spacing, tileHeight);
}

bool TmxTileset::hasTile(std::uint32_t localId) const {
    if (image.empty()) return tiles.count(localId) != 0;
    if (tileCount > 0) return localId < static_cast<std::uint32_t>(tileCount);
    // No count and no image height in the file: keep the rectangle's
    // coordinates within what a picture can have.
    long long row = columns > 0 ? localId / static_cast<std::uint32_t>(columns) : 0;
    return margin + (row + 1) * (tileHeight + spacing) - spacing <= kTmxMaxImageSide;
}

const TmxObject* TmxObjectGroup::object(const std::string& objectName) const {
    for (const TmxObject& candidate : objects)
        if (candidate.name == objectName) return &candidate;
    return nullptr;
}

const TmxTileset* TmxMap::tilesetForGid(std::uint32_t gid) const {
    std::uint32_t id = gidWithoutFlags(gid);
    if (id == 0) return nullptr;
    const TmxTileset* found = nullptr;
    for (const TmxTileset& tileset : tilesets) {
        if (tileset.firstGid > id) break;
        found = &tileset;
    }
    return found;
}

const TmxProperties* TmxMap::tileProperties(std::uint32_t gid) const {
    const TmxTileset* tileset = tilesetForGid(gid);
    if (!tileset) return nullptr;
    auto tile = tileset->tiles.find(gidWithoutFlags(gid) - tileset->firstGid);
    if (tile == tileset->tiles.end() || tile->second.properties.empty()) return nullptr;
    return &tile->second.properties;
}

const TmxLayer* TmxMap::layer(const std::string& layerName) const {
    for (const TmxLayer& candidate : layers)
        if (candidate.name == layerName) return &candidate;
    return nullptr;
}

const TmxObjectGroup* TmxMap::objectGroup(const std::string& groupName) const {
    for (const TmxObjectGroup& candidate : objectGroups)
        if (candidate.name == groupName) return &candidate;
    return nullptr;
}

}  // namespace eng
