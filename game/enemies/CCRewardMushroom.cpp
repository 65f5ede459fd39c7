#include "game/enemies/CCRewardMushroom.h"

#include <cstring>

namespace {

constexpr float kWalkStep = 0.6f;   // px per frame, rightwards

struct Reward {
    const char* picture;
    eng::Size size;   // px, also the picture's rectangle from (0, 0)
};
constexpr Reward kRewards[] = {
    {"hat.png", {35, 29}},   {"hat1.png", {35, 21}},   {"hat2.png", {35, 31}},
    {"Tools.png", {35, 22}}, {"Tools1.png", {30, 10}}, {"Tools2.png", {23, 22}},
};

}  // namespace

CCRewardMushroom::CCRewardMushroom(const char* picture, eng::Size size, float step)
    : CCPowerUp(enemyMushroom, picture, size, step) {}

CCRewardMushroom* CCRewardMushroom::create(const char* picture, eng::Rect rect, int walking) {
    eng::Size size = rect.size;   // a picture outside the table keeps the size it was given
    for (const Reward& r : kRewards)
        if (std::strcmp(r.picture, picture) == 0) size = r.size;
    auto* reward = new CCRewardMushroom(picture, size, walking == 0 ? kWalkStep : 0);
    reward->autorelease();
    return reward;
}
