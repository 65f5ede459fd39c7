/*
 * Replaces the walker's step with one that also keeps a running distance, m_patrolled, and
 * reverses m_moveOffset when it reaches either end of the range from 0 to m_roundDis. Wall and
 * ground handling still run after each move.
 */
#include "game/enemies/CCEnemyTortoiseRound.h"

namespace {

constexpr float kFastWalkSpeed = 1.2f;   // px per frame, kind 4 patrolling

}  // namespace

CCEnemyTortoiseRound* CCEnemyTortoiseRound::create(int roundDis, int worldType) {
    auto* tortoise = new CCEnemyTortoiseRound(roundDis, worldType);
    tortoise->autorelease();
    return tortoise;
}

CCEnemyTortoiseRound::CCEnemyTortoiseRound(int roundDis, int worldType)
    : CCEnemyTortoise(worldType, kFastWalkSpeed), m_roundDis(roundDis) {
    m_enemyType = enemyTortoiseRound;
    // Starts full because the map position is the patrol's right end.
    m_patrolled = float(roundDis);
}

void CCEnemyTortoiseRound::launchEnemy() {
    reLeft();
    scheduleUpdate(updatePhase());
}

void CCEnemyTortoiseRound::update(float) {
    checkState();
    if (m_enemyState != stateActive) return;
    const eng::Vec2 p = position() + eng::Vec2(m_moveOffset, m_jumpOffset);
    // Counted before the tests: from 100 the first step gives 99.4, so the right-end test does not
    // fire at the start.
    m_patrolled += m_moveOffset;
    if (m_patrolled >= float(m_roundDis)) {
        m_moveOffset = -m_moveOffset;
        reLeft();
    }
    if (m_patrolled <= 0) {
        m_moveOffset = -m_moveOffset;
        reRight();
    }
    // p was computed before any reversal, so the step that reaches an end is still completed in
    // the old direction.
    setPosition(p);
    enemyCollistionH();
    enemyCollistionV();
}

void CCEnemyTortoiseRound::reLeft() {
    stopEnemyUpdate();
    animationLeft();
}

void CCEnemyTortoiseRound::reRight() {
    stopEnemyUpdate();
    animationRight();
}
