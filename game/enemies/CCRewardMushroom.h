// CCRewardMushroom: the growth reward a coin block releases where the map
// marks a reward: a hat for a small hero, which walks off, or a tool for a
// big one, which stays on its block. Eating it grows the hero one body.
#pragma once

#include "game/enemies/CCPowerUp.h"

class CCRewardMushroom : public CCPowerUp {
public:
    // One of the pictures "hat.png", "hat1.png", "hat2.png" (walking = 0)
    // or "Tools.png", "Tools1.png", "Tools2.png" (walking = 1, stays). The
    // size comes from the picture; `rect` is not used.
    static CCRewardMushroom* create(const char* picture, eng::Rect rect, int walking);

protected:
    HeroContact eatenContact() const override { return contactGrowth; }

private:
    CCRewardMushroom(const char* picture, eng::Size size, float step);
};
