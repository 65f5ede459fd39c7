/*
 * Shows the ground light as a looping animation with a timer that removes it, and gives it no step
 * of its own.
 */
#include "game/enemies/CCEnemyBossWaterFire1.h"

#include "engine/scene/Sprite.h"

namespace {

constexpr eng::Size kBody{32, 33};
constexpr ContactInsets kContact{.left = 2, .bottom = 2, .narrower = 2, .lower = 2};
constexpr float kFrameTime = 0.1f;   // s per frame
constexpr float kLifeTime = 1.5f;    // s

}  // namespace

CCEnemyBossWaterFire1* CCEnemyBossWaterFire1::create(int facing, int variant) {
    auto* light = new CCEnemyBossWaterFire1(facing, variant);
    light->autorelease();
    return light;
}

CCEnemyBossWaterFire1::CCEnemyBossWaterFire1(int facing, int variant)
    : CCBossProjectile(enemyBossWaterFire1, facing, kBody, kContact), m_variant(variant) {
    // The same picture the loop below starts on.
    setBody(eng::Sprite::createWithSpriteFrameName("light5.png"));
}

void CCEnemyBossWaterFire1::launchEnemy() {
    animateFramesForever("light", 5, 11, kFrameTime);
    // Launched 4.0 s into the strike, it goes at 5.5 s, as the attack ends.
    removeAfter(kLifeTime);
}
