#include "game/enemies/CCEnemyBossMaskFire.h"

#include "engine/scene/Sprite.h"

namespace {

constexpr eng::Size kBody{50, 20};
constexpr ContactInsets kContact{.left = 2, .bottom = 2, .narrower = 4, .lower = 4};
constexpr float kSpeed = 4.5f;   // px per frame

}  // namespace

CCEnemyBossMaskFire* CCEnemyBossMaskFire::create(int facing) {
    auto* fire = new CCEnemyBossMaskFire(facing);
    fire->autorelease();
    return fire;
}

CCEnemyBossMaskFire::CCEnemyBossMaskFire(int facing) : CCBossProjectile(enemyBossMaskFire, facing, kBody, kContact) {
    m_moveOffset = stepFor(facing, kSpeed);
    setBody(eng::Sprite::create("spine/xiaomaozuBullet.png"));
    setScaleX(facing == kBossFacingLeft ? -1.0f : 1.0f);
}

// A still picture: it only moves once the boss lets it go.
void CCEnemyBossMaskFire::launchEnemy() {}
