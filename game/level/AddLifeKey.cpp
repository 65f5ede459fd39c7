/*
 * Integer division groups levels in fours: level 5 gives "2-5", while level 8 gives "2-4".
 */
#include "game/level/AddLifeKey.h"

#include <cstdio>

namespace {
constexpr int kLevelsPerWorld = 4;
}

std::string adventureAddLifeKey(int level) {
    const int world = (level - 1) / kLevelsPerWorld + 1;
    const int second = level % kLevelsPerWorld != 0 ? level : kLevelsPerWorld;
    char key[64];
    std::snprintf(key, sizeof key, "AdventureLevelAddLife:%d-%d", world, second);
    return key;
}
