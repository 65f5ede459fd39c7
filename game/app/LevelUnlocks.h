// The saved unlock flags of the adventure levels: "Level%d" = "yes" opens level n.
#pragma once

#include <string>

// "Level7" for 7.
std::string levelUnlockKey(int level);
// True when the level's flag is "yes" (absent reads as locked).
bool isLevelOpen(int level);
