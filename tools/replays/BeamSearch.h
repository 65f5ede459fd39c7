// The replay search: a beam search over short input segments, played by the
// game itself (ForkTree). Every step, each kept state tries every candidate
// segment; the children that did not die are ranked by how far right the
// hero got (and how weak the boss is), and the best few distinct ones are
// kept. The first child to pass the level with no boss standing ends the
// search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ForkTree.h"
#include "Segment.h"

struct SearchSettings {
    int beamWidth = 32;        // states kept per step
    int segmentFrames = 12;    // frames per step
    int jobs = 4;              // states expanded at once (about processes running)
    long maxFrames = 60 * 300; // give up after this many frames of play
    int stallSteps = 80;       // ... or after this many steps without progress
    bool verbose = false;
};

struct SearchResult {
    bool found = false;
    std::vector<InputEvent> script;  // from frame 1, ending after the pass
    long passFrame = 0;              // the frame whose trace first shows it passed
    float bestX = 0;                 // how far right the hero got
    long steps = 0, playedSegments = 0;
};

// Searches from the tree's first process (started, not yet reported).
SearchResult searchReplay(ForkTree& tree, const SearchSettings& settings);
