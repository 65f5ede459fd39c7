// A search for a way through a level with the hero's documented motion rules
// and the moving ladders': on each frame the right control is held or not and
// the jump control tapped or not. Enemies are left out: the tiles and ladders
// alone must let the hero through.
#pragma once

#include "LevelCompiler.h"

#include <optional>
#include <vector>

struct Run {
    std::vector<int> jumpFrames;  // frames on which jump was tapped
    int stillFrames = 0;          // frames with the right control let go
    int frames = 0;               // frames to the flagpole
};

// A run from the birth point that touches the flagpole within the level's
// 300 seconds; none when there is none. With `rightAlways` the right control
// is never let go.
std::optional<Run> findRunToFlagpole(const levels::CompiledLevel& level, bool rightAlways = false);
