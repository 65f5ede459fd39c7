/*
 * Makes two different things from one class, chosen by the variant: a ball that is given a signed
 * step and waits to be started, and a splash that gets no step here and removes itself on a timer.
 */
#include "game/enemies/CCEnemyBossWaterFire.h"

#include "engine/scene/Sprite.h"

namespace {

constexpr eng::Size kBody{40, 40};
constexpr ContactInsets kContact{.left = 10, .bottom = 10, .narrower = 10, .lower = 10};
constexpr int kBall = 1;                 // variant 1 flies; the other is the splash
constexpr float kBallSpeed = 3.5f;       // px per frame
constexpr float kFrameTime = 0.1f;       // s per frame
constexpr float kSplashLifeTime = 1.75f; // s

}  // namespace

CCEnemyBossWaterFire* CCEnemyBossWaterFire::create(int facing, int variant) {
    auto* fire = new CCEnemyBossWaterFire(facing, variant);
    fire->autorelease();
    return fire;
}

CCEnemyBossWaterFire::CCEnemyBossWaterFire(int facing, int variant)
    : CCBossProjectile(enemyBossWaterFire, facing, kBody, kContact), m_variant(variant) {
    // Any variant other than 1 takes the splash path, here and in launchEnemy, so the two tests
    // must agree.
    if (variant == kBall) {
        m_moveOffset = stepFor(facing, kBallSpeed);
        eng::Sprite* ball = eng::Sprite::createWithSpriteFrameName("waterFire1.png");
        // Mirrored in place: the picture stays over the ball's box.
        if (ball) ball->setFlippedX(facing != kBossFacingLeft);
        setBody(ball);
    } else {
        setBody(eng::Sprite::createWithSpriteFrameName("water1.png"));
    }
}

void CCEnemyBossWaterFire::launchEnemy() {
    if (m_variant == kBall) {
        animateFramesForever("waterFire", 1, 5, kFrameTime);
    } else {
        animateFramesForever("water", 1, 4, kFrameTime);
        // The 0.4 s loop runs a little over four times. Launched 1.2 s into the strike, the splash
        // is gone at 2.95 s, just before the falling light at 3.0 s.
        removeAfter(kSplashLifeTime);
    }
}
