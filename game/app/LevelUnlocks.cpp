/*
 * Builds each level's flag key and counts only the exact text "yes" as open.
 */
#include "game/app/LevelUnlocks.h"

#include "game/app/LocalDataUtils.h"

std::string levelUnlockKey(int level) { return "Level" + std::to_string(level); }

bool isLevelOpen(int level) { return LocalDataUtils::getDataFromSD(levelUnlockKey(level).c_str(), "no") == "yes"; }
