/*
 * Holds the table of map objects the game accepts, the lookup into it and a strict reader for
 * numbers stored as text. A lookup walks the rows and compares both name and type, so a row is
 * found only by its exact pair. The reader does not consult the table; it takes the kind of number
 * from its caller. The table is the only state, built once and never changed.
 */
#include "game/level/MapObjectKinds.h"

#include <cctype>
#include <cstdlib>

namespace mapObjects {

namespace {

constexpr PropertyKind kInt = PropertyKind::Int;
constexpr PropertyKind kDecimal = PropertyKind::Decimal;

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

const std::vector<ObjectKind>& objectKinds() {
    // Built on the first call and kept until the program ends, so the pointers findObjectKind
    // gives out stay valid.
    static const std::vector<ObjectKind> kinds = {
        {"enemy", "mushroom", {}},
        {"enemy", "flower", {}},
        {"enemy", "tortoise", {{"worldType", kInt}}},
        {"enemy", "tortoise_round", {{"roundDis", kInt}, {"worldType", kInt}}},
        {"enemy", "tortoiseWUDI_round", {{"roundDis", kInt}, {"worldType", kInt}}},
        {"enemy", "tortoise_fly", {{"flyDis", kInt}, {"worldType", kInt}}},
        {"enemy", "fire_string", {{"begAngle", kDecimal}, {"time", kDecimal}, {"width", kDecimal}}},
        {"enemy", "fire_fire", {{"begAngle", kDecimal}, {"time", kDecimal}}},
        {"enemy", "flyfish", {{"offsetH", kDecimal}, {"offsetV", kDecimal}, {"duration", kDecimal}, {"worldType", kInt}}},
        {"enemy", "flyswing", {{"offsetH", kDecimal}, {"offsetV", kDecimal}, {"duration", kDecimal}}},
        {"enemy", "boss", {}},
        {"enemy", "boss_tortoise", {}},
        {"enemy", "boss_mask", {}},
        {"enemy", "boss_cave", {}},
        {"enemy", "boss_tree", {}},
        {"enemy", "boss_water", {}},
        {"enemy", "addmushroom", {{"nums", kInt}}},
        {"enemy", "battery", {{"delay", kDecimal}}},
        {"enemy", "darkcloud", {{"delay", kDecimal}, {"style", kDecimal}}},
        {"gadget", "ladderLR", {{"ladderDis", kDecimal}, {"LorR", kInt}}},
        {"gadget", "ladderUD", {{"ladderDis", kDecimal}, {"UorD", kInt}}},
        {"mushroom", "MushroomReward", {}},
        {"others", "BirthPoint", {}},
        {"others", "flagpoint", {}},
        {"others", "finalpoint", {}},
        {"others", "bridgestartpos", {}},
        {"others", "bossstartpos", {}},
        {"others", "bossendpos", {}},
    };
    return kinds;
}

const ObjectKind* findObjectKind(std::string_view name, std::string_view type) {
    for (const ObjectKind& kind : objectKinds())
        if (kind.name == name && kind.type == type) return &kind;
    return nullptr;
}

std::optional<double> parsePropertyText(PropertyKind kind, std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    // Counts digits on both sides of the point, so ".5" and "5." pass as decimals, while "-" and
    // "." have none and fail.
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (kind == PropertyKind::Decimal && i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    // Leftover characters also fail the text: "2.5" read as an Int stops at the point, with i = 1
    // of 3.
    if (digits == 0 || i != text.size()) return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    return std::strtod(std::string(text).c_str(), nullptr);
}

}  // namespace mapObjects
