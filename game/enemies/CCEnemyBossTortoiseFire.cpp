/*
 * Sets up the fireball's box, picture and signed speed at construction, while launchEnemy starts
 * only the spin.
 */
#include "game/enemies/CCEnemyBossTortoiseFire.h"

#include "engine/scene/Sprite.h"

namespace {

constexpr eng::Size kBody{28, 28};
constexpr ContactInsets kContact{.left = 2, .bottom = 2, .narrower = 4, .lower = 4};
constexpr float kSpeed = 4.5f;        // px per frame
constexpr float kFrameTime = 0.05f;   // s per spin frame

}  // namespace

CCEnemyBossTortoiseFire* CCEnemyBossTortoiseFire::create(int facing) {
    auto* fire = new CCEnemyBossTortoiseFire(facing);
    fire->autorelease();
    return fire;
}

CCEnemyBossTortoiseFire::CCEnemyBossTortoiseFire(int facing)
    : CCBossProjectile(enemyBossTortoiseFire, facing, kBody, kContact) {
    // Stored but not yet acted on: launchEnemy schedules no movement, so the ball waits until it
    // is released.
    m_moveOffset = stepFor(facing, kSpeed);
    setBody(eng::Sprite::createWithSpriteFrameName("bossTortoiseFire1.png"));
}

// Four frames of 0.05 s make one spin every 0.2 s.
void CCEnemyBossTortoiseFire::launchEnemy() { animateFramesForever("bossTortoiseFire", 1, 4, kFrameTime); }
