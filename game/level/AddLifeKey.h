// The saved state of a challenge level's hidden extra-life block
// (savedKeys::addLifeLeft): "AdventureLevelAddLife:%d-%d" with the level's
// world ((L - 1) / 4 + 1) and L itself, or 4 when L is a multiple of 4.
#pragma once

#include <string>

std::string adventureAddLifeKey(int challengeLevel);
// 1 while the level's block still gives its mushroom (absent reads as 1), 0 once used.
int addLifeLeft(int challengeLevel);
void setAddLifeLeft(int challengeLevel, int left);
// The first level of each world starts with its block giving (written once).
void seedAddLifeKeysOnce();
