// A step of the replay search: what the player does for a few frames (a
// direction held, perhaps a jump or a throw tapped), and the input script
// lines that play it.
#pragma once

#include <vector>

#include "game/app/InputScript.h"

enum class Walk : int { none = 0, left = 1, right = 2 };

struct Segment {
    int frames = 12;      // how long the segment lasts
    Walk walk = Walk::right;
    int jumpAt = -1;      // frame offset of a jump tap, -1 for none
    int fireAt = -1;      // frame offset of a throw tap, -1 for none
};

// The walk held when a segment begins (the previous segment's).
struct HeldWalk {
    Walk walk = Walk::none;
};

// The script events that play `segment` from `startFrame`; `held` is what the
// previous segments left held, and becomes what this one leaves.
std::vector<InputEvent> segmentEvents(const Segment& segment, long startFrame, HeldWalk& held);

// The segments tried from every state of the search: walking right with no
// jump, an early jump or a late one; standing or stepping back with or
// without a jump; with `canThrow`, the rightward ones again with a throw.
std::vector<Segment> candidateSegments(int frames, bool canThrow);
