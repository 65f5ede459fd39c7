/*
 * Builds the brambles with a signed step and starts them moving as soon as they are launched.
 */
#include "game/enemies/CCEnemyBossTreeFire.h"

#include "engine/scene/Sprite.h"

namespace {

constexpr eng::Size kBody{68, 80};
constexpr ContactInsets kContact{.left = 2, .bottom = 2, .narrower = 25, .lower = 2};
constexpr float kSpeed = 3.0f;   // px per frame

}  // namespace

CCEnemyBossTreeFire* CCEnemyBossTreeFire::create(int facing) {
    auto* fire = new CCEnemyBossTreeFire(facing);
    fire->autorelease();
    return fire;
}

CCEnemyBossTreeFire::CCEnemyBossTreeFire(int facing) : CCBossProjectile(enemyBossTreeFire, facing, kBody, kContact) {
    m_moveOffset = stepFor(facing, kSpeed);
    setBody(eng::Sprite::create("spine/treebullet.png"));
    // Unmirrored means left here, the opposite of the cave flame and the spear.
    setScaleX(facing == kBossFacingLeft ? 1.0f : -1.0f);
}

// Named with its class because the override here is empty; a plain call would leave the brambles
// still.
void CCEnemyBossTreeFire::launchEnemy() { CCBossProjectile::startScheduleUpdate(); }
