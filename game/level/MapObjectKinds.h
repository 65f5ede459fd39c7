// The objects a level map may hold in its "objects" group, in one table read
// by both the level compiler (tools/levels) and the map loader (CCGameMap):
// every name and type the game acts on and the number properties each needs,
// and the one form a property's number takes when it is written as text.
//
// To add a kind: add its row in MapObjectKinds.cpp, then make it where the
// map hands objects over (CCGameMap::addLevelObject, LevelObjects.h).
// Plain C++ only: the level compiler builds it without the engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapObjects {

enum class PropertyKind {
    Int,      // whole number, written as a Tiled int
    Decimal,  // decimal number, written as a Tiled float
};

struct PropertyRule {
    std::string key;
    PropertyKind kind;
};

struct ObjectKind {
    std::string name;  // "enemy", "gadget", "mushroom", "others"
    std::string type;
    std::vector<PropertyRule> properties;  // all required, no others allowed
};

const std::vector<ObjectKind>& objectKinds();

// The kind with this name and type; null when the game does not know it.
const ObjectKind* findObjectKind(std::string_view name, std::string_view type);

// The number `text` holds as a property of that kind: an optional '-', then
// digits, and for a decimal an optional '.' with more digits ("+5", " 5",
// "1e3" are not numbers). nullopt when it is not one.
std::optional<double> parsePropertyText(PropertyKind kind, std::string_view text);

}  // namespace mapObjects
