/*
 * Drops a column of light by a distance fixed at construction, with the flicker, the fall and the
 * removal timer all started together at launch.
 */
#include "game/enemies/CCEnemyBossWaterFire2.h"

#include "engine/actions/Move.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr eng::Size kBody{25, 80};
constexpr ContactInsets kContact{.left = 2, .bottom = 2, .narrower = 2, .lower = 2};
constexpr float kFrameTime = 0.1f;   // s per frame
constexpr float kDropTime = 0.2f;    // s
constexpr float kLifeTime = 1.0f;    // s

}  // namespace

CCEnemyBossWaterFire2* CCEnemyBossWaterFire2::create(int facing, int variant, float drop) {
    auto* light = new CCEnemyBossWaterFire2(facing, variant, drop);
    light->autorelease();
    return light;
}

CCEnemyBossWaterFire2::CCEnemyBossWaterFire2(int facing, int variant, float drop)
    : CCBossProjectile(enemyBossWaterFire2, facing, kBody, kContact), m_variant(variant), m_dropDistance(drop) {
    setBody(eng::Sprite::createWithSpriteFrameName("waterFire1.png"));
}

void CCEnemyBossWaterFire2::launchEnemy() {
    animateFramesForever("light", 1, 4, kFrameTime);
    // Down is negative y, so the distance is passed in positive; 230 px in 0.2 s is 1150 px/s.
    runAction(eng::MoveBy::create(kDropTime, {0, -m_dropDistance}));
    // Counted from launch, not landing: 0.2 s of fall leaves 0.8 s at the bottom, and a launch at
    // 3.0 s ends as the ground light comes at 4.0 s.
    removeAfter(kLifeTime);
}
