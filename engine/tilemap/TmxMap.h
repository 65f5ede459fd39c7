// TmxMap: an orthogonal TMX tile map as read from the file (no textures).
//
// Pixels throughout. Cells are row-major with row 0 at the top, as in the
// file. Object positions are converted to y up: an object's y is
// (map pixel height - stored y), so a rectangle's y is its top edge measured
// up from the map's bottom and a tile object's y is its bottom edge.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

namespace eng {

// Typed properties: int and object ids as Int, float as Double, bool as Bool,
// string, color ("#AARRGGBB") and file (asset path) as String, class as a Map.
using TmxProperties = Value::Map;

// --- GIDs ----------------------------------------------------------------------
constexpr std::uint32_t kGidFlipHorizontal = 0x80000000u;
constexpr std::uint32_t kGidFlipVertical = 0x40000000u;
constexpr std::uint32_t kGidFlipDiagonal = 0x20000000u;
constexpr std::uint32_t kGidRotateHex120 = 0x10000000u;
constexpr std::uint32_t kGidFlagMask = 0xF0000000u;
constexpr std::uint32_t gidWithoutFlags(std::uint32_t gid) { return gid & ~kGidFlagMask; }

// The flip bits of a tile turned clockwise by `quarterTurns` quarter turns
// after its own flips (a quarter turn is a diagonal and a horizontal flip).
std::uint32_t gidTurnedClockwise(std::uint32_t gid, int quarterTurns);

// A picture's colour key ("trans": "rrggbb", with or without '#') as a
// colour; false when absent or malformed.
bool tmxTransparentColor(const std::string& text, Color4& color);

// Whole tiles of `tile` px, `spacing` px apart, across `pixels` px of
// picture that start after `margin` px (the margin counts on one side only).
constexpr int tmxTilesAcross(int pixels, int margin, int spacing, int tile) {
    return tile <= 0 || pixels - margin < tile ? 0 : (pixels - margin + spacing) / (tile + spacing);
}

// --- tile sets -------------------------------------------------------------------
constexpr int kTmxMaxImageSide = 1 << 16;  // px, the widest or tallest tile-set picture

struct TmxFrame {
    std::uint32_t localId = 0;
    int durationMs = 0;
};

struct TmxTile {
    std::uint32_t id = 0;  // local id in its tile set
    std::string type;
    TmxProperties properties;
    std::string image;  // asset path; image-collection tile sets only
    int imageWidth = 0, imageHeight = 0;
    std::vector<TmxFrame> animation;
};

struct TmxPixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // y down from the image top
    bool operator==(const TmxPixelRect&) const = default;
};

struct TmxTileset {
    std::uint32_t firstGid = 1;
    std::string name;
    std::string source;  // asset path of the .tsx, empty when embedded
    int tileWidth = 0, tileHeight = 0;
    int spacing = 0, margin = 0;
    int tileCount = 0, columns = 0;
    int offsetX = 0, offsetY = 0;  // draw offset, y down
    std::string image;             // asset path, empty for image collections
    std::string imageWhere;        // "FILE: line N" of the <image> naming it
    int imageWidth = 0, imageHeight = 0;
    std::string transparentColor;  // "rrggbb" or empty
    // The point of a tile object's box its position names: "topleft", "top",
    // "topright", "left", "center", "right", "bottomleft" (also for
    // "unspecified" or empty), "bottom", "bottomright".
    std::string objectAlignment;
    TmxProperties properties;
    std::map<std::uint32_t, TmxTile> tiles;  // only tiles with extra data

    // Rectangle of a local id in the tile-set image (ignores `tiles`).
    TmxPixelRect tileRect(std::uint32_t localId) const;
    // Takes the grid from the picture's real size, as the map editor does:
    // the columns of whole tiles across it (whatever the file says: a count
    // that differs is logged), and the tile count from its rows when the file
    // gave none.
    void fitToPicture(int pictureWidth, int pictureHeight);
    // A local id names a tile of this set. Without a tile count, any tile
    // whose rectangle lies within kTmxMaxImageSide does.
    bool hasTile(std::uint32_t localId) const;
};

// --- layers ----------------------------------------------------------------------
// Multiplies what a layer draws, channel by channel ("tintcolor", times the
// tints of the groups around it); opaque white changes nothing.
using TmxTint = Color4;
TmxTint multiplyTints(TmxTint a, TmxTint b);

struct TmxLayer {
    int id = 0;
    std::string name;
    int width = 0, height = 0;  // tiles (same as the map)
    float opacity = 1;
    bool visible = true;
    TmxTint tint;
    float offsetX = 0, offsetY = 0;  // px, y down as in the file
    TmxProperties properties;
    std::vector<std::uint32_t> gids;  // width * height, flag bits kept

    std::uint32_t gidAt(int col, int row) const { return gids[std::size_t(row) * width + col]; }
};

enum class TmxShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text };

struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;  // `type`, or `class` as one editor version wrote it
    float x = 0, y = 0;  // px; y up (see the top of this file)
    float width = 0, height = 0;
    float rotation = 0;  // degrees, clockwise, as in the file
    std::uint32_t gid = 0;  // tile objects, flag bits kept
    bool visible = true;
    TmxShape shape = TmxShape::Rectangle;
    std::vector<Vec2> points;  // polygon/polyline, relative to (x, y), y up
    std::string text;
    TmxProperties properties;
};

// Whole quarter turns in a rotation of `degrees`; false when it is not one.
bool quarterTurns(float degrees, int& quarters);
// A tile object's gid with its rotation folded into the flip bits when that
// is a whole number of quarter turns (else its gid as it is).
std::uint32_t tileObjectFlips(const TmxObject& object);

struct TmxObjectGroup {
    int id = 0;
    std::string name;
    std::string className;
    float opacity = 1;
    bool visible = true;
    TmxTint tint;
    float offsetX = 0, offsetY = 0;
    TmxProperties properties;
    std::vector<TmxObject> objects;

    // The first object with that name, or nullptr.
    const TmxObject* object(const std::string& objectName) const;
};

// A picture drawn as a layer: its top-left at the offset (y down, groups'
// offsets added), repeated without end across and/or up and down.
struct TmxImageLayer {
    int id = 0;
    std::string name;
    std::string image;  // asset path
    std::string transparentColor;  // "rrggbb" or empty
    float opacity = 1;
    bool visible = true;
    TmxTint tint;
    float offsetX = 0, offsetY = 0;  // px, y down as in the file
    bool repeatX = false, repeatY = false;
    TmxProperties properties;
    // Drawn after this many tile layers (of TmxMap::layers) and before the rest.
    std::size_t tileLayersBelow = 0;
};

// --- the map ---------------------------------------------------------------------
struct TmxMap {
    std::string path;  // asset path of the .tmx
    int width = 0, height = 0;          // tiles
    int tileWidth = 0, tileHeight = 0;  // px
    std::string className;
    std::string renderOrder = "right-down";
    std::string backgroundColor;
    TmxProperties properties;
    std::vector<TmxTileset> tilesets;  // ascending firstGid
    std::vector<TmxLayer> layers;      // tile layers, bottom first; groups flattened
    std::vector<TmxObjectGroup> objectGroups;
    std::vector<TmxImageLayer> imageLayers;  // bottom first

    int pixelWidth() const { return width * tileWidth; }
    int pixelHeight() const { return height * tileHeight; }
    // The tile set that owns a GID (flags ignored), or nullptr for 0 / unknown.
    const TmxTileset* tilesetForGid(std::uint32_t gid) const;
    // Properties of a GID's tile, or nullptr when it has none.
    const TmxProperties* tileProperties(std::uint32_t gid) const;
    const TmxLayer* layer(const std::string& layerName) const;
    const TmxObjectGroup* objectGroup(const std::string& groupName) const;
};

}  // namespace eng
