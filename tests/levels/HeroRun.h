// A search for a way through a level with the hero's documented motion rules
// and the moving ladders': on each frame the right control is held or not and
// the jump control tapped or not. To keep the search small the right control
// is let go or taken again only while standing, and a second jump comes near
// or after the top of the first. Enemies are left out: the tiles and ladders
// alone must let the hero through. Every run found is a real run by these
// rules; a level the search cannot finish may still be finishable by a
// player, which is then worth a look.
#pragma once

#include "LevelCompiler.h"

#include <optional>
#include <vector>

struct Run {
    std::vector<int> jumpFrames;  // frames on which jump was tapped
    int stillFrames = 0;          // frames with the right control let go
    int frames = 0;               // frames to the flagpole
};

// A run from the birth point that touches the flagpole (on a boss map:
// reaches the arena's entrance) within the level's 300 seconds; none when there is none. With `rightAlways` the right control
// is never let go.
std::optional<Run> findRunToFlagpole(const levels::CompiledLevel& level, bool rightAlways = false);

// A run that bumps the level's hidden extra-life block from below.
std::optional<Run> findRunToHiddenBlock(const levels::CompiledLevel& level);
