// Where the level meets its enemies and ladders: making them from the map's
// "objects" group and the few things the main loop asks of them.
//
// The map reads every object, checks the properties its kind needs (the
// table of MapObjectKinds.h) and hands it here; the enemies (game/enemies/LevelEnemies.cpp) and ladders code make
// the object. An object of a type the game does not know makes nothing: its
// maker returns nullptr and the level goes on without it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/tilemap/TmxMap.h"
#include "game/level/MapObjectKinds.h"

class CCEnemy;
class CCGadget;
class CCGameMap;
namespace eng {
class Node;
}

struct MapObject {
    std::string name, type;                   // the object's "name" and "type"
    const eng::TmxProperties* properties;     // never null; valid during the maker's call
    eng::Vec2 point;      // (x, y - tile height), map pixels: where most enemies stand
    eng::Vec2 cell;       // positionToTileCoord(point)
    eng::Vec2 position;   // (x, y) as the engine reports them
};

// A map property's number, read one way everywhere: a typed int, a typed
// float (decimal properties only) or text in the form the level compiler
// writes (mapObjects::parsePropertyText); nullopt when it holds none of these.
std::optional<double> mapPropertyNumber(const eng::Value& value, mapObjects::PropertyKind kind);
// A property of `object` the map has checked, as a decimal or truncated to a whole number.
float decimalProperty(const MapObject& object, const char* key);
int wholeProperty(const MapObject& object, const char* key);

// The enemy of an "enemy" object with its tile coordinate and enemy position
// set, or nullptr for an unknown type. The map lists it and, in the
// same frame, launches it, which adds it to the map (the map then keeps it).
CCEnemy* makeLevelEnemy(const MapObject& object);
// Adds an enemy made above to the map and starts it: z-order 1 for a fire
// string, 2 for a mushroom spawner or a flower, 7 for every other kind.
void launchLevelEnemy(CCGameMap& map, CCEnemy* enemy);
// A boss's minion of kind `a` facing `b`, or nullptr when its pictures cannot be loaded.
CCEnemy* makeBossChild(int a, int b);
// The ladder of a "gadget" object, asleep at its start position with its
// first direction; the map places and starts it.
CCGadget* makeLevelGadget(const MapObject& object);

// Dark clouds that follow the hero: how many are active, and moving them by
// the hero's horizontal step of this frame (px) with the layer's lag.
int activeDarkCloudCount(CCGameMap& map);
void setDarkCloudPosition(CCGameMap& map, float heroStepX);
