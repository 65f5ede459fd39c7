/*
 * Answers questions about a tile map that has already been read: which tile set and properties a
 * GID belongs to, where a tile lies in its picture, and which flip bits stand for a rotation. The
 * lookups strip the flag bits first, then rely on the tile sets being in ascending firstGid order.
 * A GID goes to tilesetForGid, and its difference from that set's firstGid is the local id that
 * hasTile and tileRect take.
 */
#include "engine/tilemap/TmxMap.h"

#include "engine/core/Log.h"

#include <cmath>

namespace eng {

std::uint32_t gidTurnedClockwise(std::uint32_t gid, int quarterTurns) {
    // Where the flips (H, V, D) send the picture's corners (0,0), (1,0) and
    // (0,1), in the box's fractions (y down): D transposes, then H, then V.
    struct Point {
        int x, y;
        bool operator==(const Point&) const = default;
    };
    auto flipped = [](std::uint32_t flags, Point p) {
        if (flags & kGidFlipDiagonal) std::swap(p.x, p.y);
        if (flags & kGidFlipHorizontal) p.x = 1 - p.x;
        if (flags & kGidFlipVertical) p.y = 1 - p.y;
        return p;
    };
    auto turned = [&](Point p) {
        // One clockwise quarter turn with y down: the top-left corner (0,0) goes to (1,0), the
        // top-right. The double modulo brings negative turns into 0..3, so -1 runs three times.
        for (int k = 0; k < ((quarterTurns % 4) + 4) % 4; ++k) p = {1 - p.y, p.x};
        return p;
    };
    const std::uint32_t own = gid & (kGidFlipHorizontal | kGidFlipVertical | kGidFlipDiagonal);
    const Point corners[3] = {{0, 0}, {1, 0}, {0, 1}};
    // Tries the eight flip combinations until one moves the three corners as the own flips plus
    // the turn do; three corners settle the fourth. GID 5 turned once matches candidate 5 (H and
    // D), giving 0xA0000005.
    for (std::uint32_t candidate = 0; candidate < 8; ++candidate) {
        const std::uint32_t flags = (candidate & 1 ? kGidFlipHorizontal : 0) | (candidate & 2 ? kGidFlipVertical : 0) |
                                    (candidate & 4 ? kGidFlipDiagonal : 0);
        bool same = true;
        for (Point corner : corners) same = same && flipped(flags, corner) == turned(flipped(own, corner));
        if (same) return (gid & ~(kGidFlipHorizontal | kGidFlipVertical | kGidFlipDiagonal)) | flags;
    }
    return gid;
}

bool quarterTurns(float degrees, int& quarters) {
    const double turns = degrees / 90.0;
    // The size limit keeps the cast below in range and also refuses infinity; NaN fails the
    // comparison with its floor. -90 degrees is -1 turn and gives 3, 450 gives 1, and 45 is
    // refused.
    if (turns != std::floor(turns) || std::fabs(turns) > 1e6) return false;
    quarters = static_cast<int>(((static_cast<long long>(turns) % 4) + 4) % 4);
    return true;
}

std::uint32_t tileObjectFlips(const TmxObject& object) {
    int quarters = 0;
    return quarterTurns(object.rotation, quarters) ? gidTurnedClockwise(object.gid, quarters) : object.gid;
}

bool tmxTransparentColor(const std::string& text, Color4& color) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Checking length and digits first means stoul cannot throw. A refused text leaves color
    // untouched.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long value = std::stoul(hex, nullptr, 16);
    color = {static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
             static_cast<unsigned char>(value), 255};
    return true;
}

TmxTint multiplyTints(TmxTint a, TmxTint b) {
    // Adding 127 rounds to the nearest value, and 255 is neutral: 255 * 200 gives 200, 128 * 128
    // gives 64.
    auto times = [](unsigned char x, unsigned char y) { return static_cast<unsigned char>((x * y + 127) / 255); };
    return {times(a.r, b.r), times(a.g, b.g), times(a.b, b.b), times(a.a, b.a)};
}

TmxPixelRect TmxTileset::tileRect(std::uint32_t localId) const {
    if (columns <= 0) return {0, 0, tileWidth, tileHeight};
    int col = static_cast<int>(localId % static_cast<std::uint32_t>(columns));
    int row = static_cast<int>(localId / static_cast<std::uint32_t>(columns));
    // With 8 columns of 16 px tiles, spacing 1 and margin 2, local id 10 is column 2, row 1, so
    // its corner is at (36, 19).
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
    // Ids of an image collection may have gaps, so the map's keys decide here, not tileCount.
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
        // Ascending order allows the early stop: with sets starting at 1 and 101, id 100 gets the
        // first and 101 the second. An id past the last tile of a set still returns that set, so
        // callers ask hasTile as well.
        if (tileset.firstGid > id) break;
        found = &tileset;
    }
    return found;
}

const TmxProperties* TmxMap::tileProperties(std::uint32_t gid) const {
    const TmxTileset* tileset = tilesetForGid(gid);
    if (!tileset) return nullptr;
    // The subtraction cannot wrap, since tilesetForGid returns a set whose firstGid is at most the
    // id.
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
