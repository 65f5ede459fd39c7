/*
 * Steps a bolt down by a fixed offset on each update, with no wall or ground handling, until its
 * own checkState declares it dead. It is active from construction, so it falls from the first
 * update.
 */
#include "game/enemies/CCEnemyLighting.h"

#include "game/enemies/BossContact.h"
#include "game/level/AnimationType.h"

namespace {

constexpr const char* kPicture = "lighting.png";
constexpr eng::Rect kFrame{0, 0, 16, 32};
constexpr float kFall = -2.0f;           // px per frame
constexpr float kBottom = 2.0f;          // px: at or below this it is gone

}  // namespace

CCEnemyLighting* CCEnemyLighting::create() {
    auto* bolt = new CCEnemyLighting();
    bolt->autorelease();
    return bolt;
}

CCEnemyLighting::CCEnemyLighting() {
    m_enemyType = enemyLighting;
    m_enemyState = stateActive;
    m_bodySize = kFrame.size;
    makeBody(kPicture, kFrame);
    m_jumpOffset = kFall;
    m_ccJumpOffset = -kFall;
}

void CCEnemyLighting::launchEnemy() {
    animateBodyForever(aniLighting);
    scheduleUpdate(updatePhase());
}

void CCEnemyLighting::checkState() {
    // Checked before the move, so the bolt may end just below the limit: from y = 5 it steps to 3,
    // then 1, and dies on the following update without moving again.
    if (position().y > kBottom) return;
    setEnemyState(stateDead);
    stopAllActions();
}

void CCEnemyLighting::update(float) {
    checkState();
    if (m_enemyState == stateActive) setPosition(position() + eng::Vec2(0, m_jumpOffset));
}

int CCEnemyLighting::checkCollisionWithHero() {
    return heroMeetsBox(getEnemyRect()) ? contactHurt : contactNone;
}
