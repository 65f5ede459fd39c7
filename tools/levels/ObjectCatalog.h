// The objects a level may hold in its "objects" group: every name and type
// the game acts on, and the properties each type needs.
#pragma once

#include <string>
#include <vector>

namespace levels {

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

// The kind with this name and type; null when the game does not know it.
const ObjectKind* findObjectKind(const std::string& name, const std::string& type);

const std::vector<ObjectKind>& objectKinds();

// True when `text` is a valid value of that kind.
bool isPropertyValue(PropertyKind kind, const std::string& text);

}  // namespace levels
