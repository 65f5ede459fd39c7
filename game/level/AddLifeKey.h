// The saved key of a challenge level's hidden extra-life block:
// "AdventureLevelAddLife:%d-%d" with the level's world ((L - 1) / 4 + 1) and
// L itself, or 4 when L is a multiple of 4.
#pragma once

#include <string>

std::string adventureAddLifeKey(int challengeLevel);
