// What an asset folder holds, judged before the game starts: whether it is a
// usable folder at all, and which levels have their map built.
#pragma once

#include <string>

#include "game/app/CommandLine.h"

// "" when `assetDir` is a folder with something in it; otherwise one line
// naming the folder and what is wrong with it.
std::string assetFolderProblem(const std::string& assetDir);

// The levels of each mode whose maps are in `assetDir`, counted from 1 up
// to the first missing one.
LevelCounts builtLevels(const std::string& assetDir);

// "" when the level's map is in `assetDir`; otherwise why it cannot be played.
std::string unbuiltLevelProblem(const LevelChoice& level, const std::string& assetDir);
