#include "game/level/RevivePlace.h"

#include <cstdlib>

#include "game/level/CCGameMap.h"

namespace {

constexpr int kHeroHeightInCells = 2;   // cells kept free above the ground for the big body

bool isGround(const CCGameMap& map, int column, int row) {
    const eng::Vec2 cell{float(column), float(row)};
    switch (map.tileTypeforPos(cell)) {
    case tileLand:
    case tilePipe: return true;
    case tileBlock: return !map.isTileCoordEqualFive(cell);   // the hidden block is no floor until hit
    default: return false;
    }
}

bool isFree(const CCGameMap& map, int column, int row) {
    if (row < 0) return true;
    const TileType type = map.tileTypeforPos({float(column), float(row)});
    return type == tileNone || type == tileCoin;
}

// The hero stands in cell (column, row): ground under it, room above it, no trap.
bool isSafe(const CCGameMap& map, int column, int row) {
    const int rows = int(map.m_mapSize.height), columns = int(map.m_mapSize.width);
    if (column < 0 || column >= columns || row < 0 || row + 1 >= rows) return false;
    if (!isGround(map, column, row + 1)) return false;
    for (int up = 0; up < kHeroHeightInCells; ++up)
        if (!isFree(map, column, row - up)) return false;
    return true;
}

}  // namespace

eng::Vec2 safeRevivePlace(const CCGameMap& map, eng::Vec2 lastStand) {
    const eng::Vec2 cell = map.positionToTileCoord(lastStand);
    const int column = int(cell.x), row = int(cell.y);
    if (isSafe(map, column, row)) return lastStand;
    // Column by column back towards the start; in each, the height nearest the last one.
    const int rows = int(map.m_mapSize.height);
    for (int c = std::min(column, int(map.m_mapSize.width) - 1); c >= 0; --c) {
        for (int distance = 0; distance < rows; ++distance) {
            for (int r : {row - distance, row + distance}) {
                if (!isSafe(map, c, r)) continue;
                const eng::Vec2 corner = map.tilecoordToPosition({float(c), float(r + 1)});
                return {corner.x + map.m_tileSize.width / 2, corner.y + map.m_tileSize.height};
            }
        }
    }
    return map.getHeroBirthPos();
}
