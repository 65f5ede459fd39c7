/*
 * Supplies the fixed picture, size and walking speed of the one-up mushroom to its power-up base.
 */
#include "game/enemies/CCAddLifeMushroom.h"

namespace {
constexpr const char* kPicture = "addLifeMushroomSet.png";
constexpr eng::Size kSize{40, 40};   // px
constexpr float kWalkStep = 0.6f;    // px per frame, rightwards
}  // namespace

CCAddLifeMushroom::CCAddLifeMushroom() : CCPowerUp(enemyAddLifeMushroom, kPicture, kSize, kWalkStep) {}

CCAddLifeMushroom* CCAddLifeMushroom::create(const char*, eng::Rect, int) {
    auto* mushroom = new CCAddLifeMushroom();
    // Whoever wants to keep the mushroom must take a reference of its own.
    mushroom->autorelease();
    return mushroom;
}
