/*
 * Fires shells at a fixed interval. Once checkState has woken the cannon, update() fires whenever
 * m_fireable is set and clears it; a delayed action sets it again after kFireInterval, so the
 * first shell leaves on the first active update.
 */
#include "game/enemies/CCEnemyBattery.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "game/level/CCGameMap.h"

namespace {

constexpr const char* kPicture = "battery.png";
constexpr eng::Size kBody{80, 80};
constexpr eng::Vec2 kMuzzleFromFeet{-40, 30};   // px from the middle of its base

}  // namespace

CCEnemyBattery* CCEnemyBattery::create(float, int direction) {
    auto* cannon = new CCEnemyBattery(direction);
    cannon->autorelease();
    return cannon;
}

CCEnemyBattery::CCEnemyBattery(int direction) {
    m_enemyType = enemyBattery;
    m_faceRight = direction;
    m_bodySize = kBody;
    makeBody(kPicture, {0, 0, kBody.width, kBody.height});
}

void CCEnemyBattery::launchEnemy() {
    // Worked out once, so m_enemyPos must be set before launch. A cannon at (400, 64) fires from
    // (360, 94).
    m_muzzlePos = m_enemyPos + kMuzzleFromFeet;
    scheduleUpdate(updatePhase());
}

void CCEnemyBattery::update(float) {
    checkState();
    if (m_enemyState != stateActive || !m_fireable) return;
    m_fireable = false;
    addBatteryBullet();
    runAction(eng::Sequence::create(eng::DelayTime::create(kFireInterval),
                                    eng::CallFunc::create([this] { reSetNonFireable(); })));
}

void CCEnemyBattery::addBatteryBullet() {
    if (CCGameMap* map = CCGameMap::getGameMap()) map->createNewBulletForBoss(m_muzzlePos, enemyBatteryBullet, 1, 1, 0);
}

void CCEnemyBattery::stopAndClear() {
    m_enemyState = stateDead;
    if (m_enemyBody) m_enemyBody->stopAllActions();
    // Also cancels the pending delay, which would otherwise set m_fireable again.
    stopAllActions();
    unscheduleUpdate();
    setVisible(false);
}
