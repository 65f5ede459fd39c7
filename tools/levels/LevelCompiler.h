// Checks a parsed level against the tile and object catalogues and lays it
// out as a map: tile layers of GIDs, tile sets and placed objects.
#pragma once

#include "LevelSource.h"
#include "TileGrid.h"
#include "TileSets.h"
#include "game/level/MapObjectKinds.h"

#include <string>
#include <vector>

namespace levels {

// The object kinds are the game's own table.
using mapObjects::ObjectKind;
using mapObjects::PropertyKind;
using mapObjects::PropertyRule;
using mapObjects::objectKinds;
using mapObjects::findObjectKind;

// The hero must see a whole screen height of map.
constexpr int kMinMapHeight = 12;  // cells
// The generic boss's bridge: the cells that fall away under it.
constexpr int kBridgeLength = 20;  // cells

struct PlacedProperty {
    std::string key;
    std::string value;
    PropertyKind kind;
};

// An object as the map stores it: a 40 x 40 rectangle over its cell, x and y
// its top-left corner in map pixels (y down), so the game reads the cell back.
struct PlacedObject {
    int id = 0;
    std::string name;
    std::string type;
    int column = 0;
    int row = 0;
    int x = 0;  // pixels
    int y = 0;  // pixels, y down
    std::vector<PlacedProperty> properties;
};

struct CompiledLevel {
    std::string mapName;  // "Level1", "AdventureLevel3", "boss2"
    std::string mode;
    int number = 0;
    std::string style;
    TileLayers layers;
    std::vector<TileSetInfo> tileSets;
    std::vector<PlacedObject> objects;
};

// The map's name for a mode and number ("adventure" 1 -> "Level1").
std::string mapNameFor(const std::string& mode, int number);

// Throws LevelError, placed at the fault, for any source the game could not
// play: see the checks in LevelCompiler.cpp.
CompiledLevel compileLevel(const LevelSource& source);

}  // namespace levels
