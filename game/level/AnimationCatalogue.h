// The recipe of every frame animation: which picture each frame is cut from,
// the frame rectangles in playing order and the delay per frame.
//
// Rectangles are in picture pixels with y measured from the picture's top,
// as sprite frames take them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/level/AnimationType.h"

struct AnimationFrameCut {
    std::string picture;   // asset path of the picture
    eng::Rect rect;        // in picture pixels, y from the top
};

struct AnimationRecipe {
    std::vector<AnimationFrameCut> frames;
    float delayPerFrame = 0;   // seconds
};

// The recipe of `id`, or nullopt for an id outside 0 to 64.
std::optional<AnimationRecipe> animationRecipe(int id);
