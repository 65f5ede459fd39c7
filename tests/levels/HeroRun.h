// A search for a way through a level with the hero's documented motion rules:
// right held all the way, the jump control tapped on chosen frames. Enemies
// and moving ladders are left out; the tiles alone must let the hero through.
#pragma once

#include "LevelCompiler.h"

#include <optional>
#include <vector>

// The frames on which the jump control is tapped, in order, for a run from
// the birth point that touches the flagpole; none when no run does within
// the level's 300 seconds.
std::optional<std::vector<int>> findRunToFlagpole(const levels::CompiledLevel& level);
