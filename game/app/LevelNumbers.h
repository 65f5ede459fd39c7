// How adventure levels are numbered to the player: within their world, as
// the world map's grid counts them (the desert's first level is 1, not 9).
// Challenge and boss levels keep their own numbers.
#pragma once

#include "game/app/GameTypes.h"

inline constexpr int kLevelsPerWorld = 8;

// 1 to 8 for adventure levels 1 to 32.
constexpr int levelInWorld(int level) { return (level - 1) % kLevelsPerWorld + 1; }

// The number shown for level `level` of `mode` (badge, result screens).
constexpr int shownLevelNumber(int mode, int level) {
    return mode == gameModeAdventure && level >= 1 ? levelInWorld(level) : level;
}
