/*
 * Turns a map property into a number whether it is stored typed or as text: one reader reports
 * failure, the two used by makers give 0 instead.
 */
#include "game/level/LevelObjects.h"

std::optional<double> mapPropertyNumber(const eng::Value& value, mapObjects::PropertyKind kind) {
    if (value.isInt()) return value.asDouble();
    if (value.isDouble()) return kind == mapObjects::PropertyKind::Decimal ? std::optional(value.asDouble()) : std::nullopt;
    if (!value.isString()) return std::nullopt;
    return mapObjects::parsePropertyText(kind, value.asString());
}

namespace {

double numberOf(const MapObject& object, const char* key) {
    const auto it = object.properties->find(key);
    if (it == object.properties->end()) return 0;
    // Read as Decimal even for wholeProperty, whose cast then drops the fraction: "2.7" gives 2
    // and "-2.7" gives -2.
    return mapPropertyNumber(it->second, mapObjects::PropertyKind::Decimal).value_or(0);
}

}  // namespace

float decimalProperty(const MapObject& object, const char* key) { return float(numberOf(object, key)); }

int wholeProperty(const MapObject& object, const char* key) { return int(numberOf(object, key)); }
