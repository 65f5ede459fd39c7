#include "game/level/HeroMotion.h"

#include <algorithm>

namespace heroMotion {

WalkStep walkStep(float walkSpeed, float walkAccel, bool left, bool inAir) {
    float limit = inAir ? kBuildUpLimitAir : kBuildUpLimitGround;
    if (left) {
        float velocity = walkAccel - walkSpeed;
        return {velocity, std::max(walkAccel - kWalkBuildUp, -limit)};
    }
    float velocity = walkSpeed + walkAccel;
    return {velocity, std::min(walkAccel + kWalkBuildUp, limit)};
}

eng::Vec2 cameraOffset(eng::Vec2 hero, eng::Size window, eng::Size mapPixels) {
    // Lower limit first, then the upper one: a map narrower than the window
    // ends up pinned by the upper limit.
    float cx = std::min(std::max(hero.x, window.width / 2), mapPixels.width - window.width / 2);
    float cy = std::min(std::max(hero.y, window.height / 2), mapPixels.height - window.height / 2);
    eng::Vec2 offset(window.width / 2 - cx, window.height / 2 - cy);
    if (mapPixels.height > window.height)
        offset.y = -(mapPixels.height - window.height) * hero.y / mapPixels.height;
    return offset;
}

}  // namespace heroMotion
