// The two tile sets every map uses: the shared block set "block0.png" and the
// tile set of the map's world style. Tiles are 40 x 40 pixels.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace levels {

constexpr int kTileSize = 40;  // pixels

// The map's tile layers, in drawing order (first = bottom). Pipes lie above
// land so a flower hidden inside its pipe stays covered.
enum class LayerId { Cloud, Block, Land, Trap, Coin, Pipe, Flagpole };
constexpr int kLayerCount = 7;
const char* layerName(LayerId layer);

// Local tile ids in "block0.png" (4 columns). The spent look must stay at
// (80, 0): the game cuts it from there.
namespace BlockTile {
constexpr int brick = 0;           // "blockType" 2
constexpr int coinBlock = 1;       // "blockType" 1
constexpr int spent = 2;           // plain
constexpr int hiddenLife = 3;      // "blockType" 5, fully transparent
constexpr int plain = 4;           // plain
constexpr int coin = 5;            // coin-layer coin
constexpr int brickCoinBlock = 6;  // "blockType" 1 in a brick's clothes
constexpr int count = 7;
constexpr int columns = 4;
}  // namespace BlockTile

// Local tile ids in a world tile set (8 columns x 8 rows, the same layout for
// every style).
namespace WorldTile {
// Ground, 16 variants: groundBase + shape * 4 + side, where shape is 0 top
// (grass above, ground below), 1 fill, 2 ledge (open above and below),
// 3 underside (ground above, open below) and side is 0 left edge, 1 middle,
// 2 right edge, 3 both edges.
constexpr int groundBase = 0;
constexpr int pipeTopLeft = 16, pipeTopRight = 17, pipeLeft = 18, pipeRight = 19;
constexpr int rock = 20, bridge = 21, bridgeRail = 22;
constexpr int spikesUp = 24, spikesDown = 25, liquidTop = 26, liquid = 27;
constexpr int poleTop = 28, poleFlag = 29, pole = 30, sign = 31;
constexpr int cloudTopLeft = 32;  // 32..34 top row, 35..37 bottom row
constexpr int bushLeft = 38, bushMiddle = 39, bushRight = 40;
constexpr int hillLeft = 41, hillTop = 42, hillRight = 43, hillFill = 44;
constexpr int flowers = 45, fence = 46, pebble = 47;
constexpr int trunkLeft = 48, crownTopLeft = 49, crownTopRight = 50, crownBottomLeft = 51, crownBottomRight = 52;
constexpr int wall = 53, battlement = 54, doorTop = 55, door = 56, window = 57;
constexpr int trunkRight = 58;  // a trunk is two cells wide, under a crown
constexpr int count = 59;
constexpr int columns = 8;
}  // namespace WorldTile

// GIDs: block0 comes first, the world tile set follows it.
constexpr unsigned kBlockFirstGid = 1;
constexpr unsigned kWorldFirstGid = kBlockFirstGid + BlockTile::count;

struct TileSetInfo {
    std::string name;   // tile set name in the map
    std::string image;  // file name beside the maps
    int columns = 0;
    int tileCount = 0;
    unsigned firstGid = 0;
    std::vector<std::pair<int, std::string>> blockTypes;  // local id, "blockType"
    int imageWidth() const { return columns * kTileSize; }
    int imageHeight() const { return (tileCount + columns - 1) / columns * kTileSize; }
};

const std::vector<std::string>& worldStyles();  // "tree", "sand", "water", "fire"
bool isWorldStyle(const std::string& style);

TileSetInfo blockTileSet();
TileSetInfo worldTileSet(const std::string& style);

}  // namespace levels
