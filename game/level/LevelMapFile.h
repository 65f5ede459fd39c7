// The map file of each level, by game mode and level number.
#pragma once

#include <string>

#include "game/app/GameTypes.h"

inline std::string levelMapFile(int gameMode, int levelNumber) {
    const char* stem = gameMode == gameModeChallenge ? "AdventureLevel" : gameMode == gameModeBoss ? "boss" : "Level";
    return stem + std::to_string(levelNumber) + ".tmx";
}
