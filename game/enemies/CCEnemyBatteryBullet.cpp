/*
 * Moves a shell in a straight line: its update() replaces the base walking step, so neither
 * gravity nor wall tests apply, and contact uses the base hit box.
 */
#include "game/enemies/CCEnemyBatteryBullet.h"

#include "game/enemies/BossContact.h"
#include "game/level/AnimationType.h"

namespace {

constexpr const char* kPicture = "batteryBullet.png";
constexpr eng::Rect kFrame{0, 0, 55, 32};
constexpr float kStep = -3.5f;   // px per frame

}  // namespace

CCEnemyBatteryBullet* CCEnemyBatteryBullet::create(int direction) {
    auto* shell = new CCEnemyBatteryBullet(direction);
    shell->autorelease();
    return shell;
}

CCEnemyBatteryBullet::CCEnemyBatteryBullet(int direction) {
    m_enemyType = enemyBatteryBullet;
    // Active from construction, so it flies at once instead of waiting for checkState to find the
    // hero near. The direction argument sets only m_faceRight; the course comes from kStep.
    m_enemyState = stateActive;
    m_faceRight = direction;
    m_bodySize = kFrame.size;
    makeBody(kPicture, kFrame);
    m_moveOffset = kStep;
    m_ccMoveOffset = kStep;
}

void CCEnemyBatteryBullet::launchEnemy() { scheduleUpdate(updatePhase()); }

void CCEnemyBatteryBullet::update(float) {
    checkState();
    if (m_enemyState == stateActive) setPosition(position() + eng::Vec2(m_moveOffset, 0));
}

int CCEnemyBatteryBullet::checkCollisionWithHero() {
    return heroMeetsBox(getEnemyRect()) ? contactHurt : contactNone;
}
