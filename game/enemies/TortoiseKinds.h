// The looks of the walking tortoises by their map "worldType", shared by the
// walking and the patrolling tortoise. Frame k of a picture is the rectangle
// (k * width, 0, width, height); a kind outside the table reads as kind 0.
#pragma once

#include "engine/core/Geometry.h"
#include "game/level/AnimationType.h"

struct TortoiseKind {
    const char* picture;
    eng::Size body;
    int deadFrameLeft, deadFrameRight;   // frame numbers in the picture
    AnimationType walkLeft, walkRight;
    // The frame's rectangle in the picture (pixels).
    eng::Rect frame(int k) const { return {float(k) * body.width, 0, body.width, body.height}; }
};

// The kind number used for a map "worldType": itself when listed, else 0.
int tortoiseKindNumber(int worldType);
const TortoiseKind& tortoiseKind(int worldType);
