#include "game/enemies/CCEnemyTortoiseRound.h"

#include "game/enemies/TortoiseKinds.h"

namespace {

constexpr float kWalkSpeed = 0.6f;       // px per frame
constexpr int kFastKind = 4;
constexpr float kFastWalkSpeed = 1.2f;   // px per frame, kind 4

}  // namespace

CCEnemyTortoiseRound* CCEnemyTortoiseRound::create(int roundDis, int worldType) {
    auto* tortoise = new CCEnemyTortoiseRound(roundDis, worldType);
    tortoise->autorelease();
    return tortoise;
}

CCEnemyTortoiseRound::CCEnemyTortoiseRound(int roundDis, int worldType) : m_roundDis(roundDis) {
    m_enemyType = enemyTortoiseRound;
    m_worldType = tortoiseKindNumber(worldType);
    const TortoiseKind& kind = tortoiseKind(m_worldType);
    m_bodySize = kind.body;
    makeBody(kind.picture, kind.frame(0));
    m_deadFrameLeft = frameOf(kind.picture, kind.frame(kind.deadFrameLeft));
    m_deadFrameRight = frameOf(kind.picture, kind.frame(kind.deadFrameRight));
    m_hitFrame = m_deadFrameLeft;
    m_moveOffset = -(m_worldType == kFastKind ? kFastWalkSpeed : kWalkSpeed);
    m_patrolled = float(roundDis);
}

void CCEnemyTortoiseRound::launchEnemy() {
    reLeft();
    scheduleUpdate();
}

void CCEnemyTortoiseRound::update(float) {
    checkState();
    if (m_enemyState != stateActive) return;
    const eng::Vec2 p = position() + eng::Vec2(m_moveOffset, m_jumpOffset);
    m_patrolled += m_moveOffset;
    if (m_patrolled >= float(m_roundDis)) {
        m_moveOffset = -m_moveOffset;
        reLeft();
    }
    if (m_patrolled <= 0) {
        m_moveOffset = -m_moveOffset;
        reRight();
    }
    setPosition(p);
    enemyCollistionH();
    enemyCollistionV();
}

void CCEnemyTortoiseRound::enemyCollistionH() {
    const WallHits hits = bounceOffWalls();
    if (hits.left) reRight();
    if (hits.right) reLeft();
}

void CCEnemyTortoiseRound::reLeft() {
    stopEnemyUpdate();
    animateBodyForever(tortoiseKind(m_worldType).walkLeft);
}

void CCEnemyTortoiseRound::reRight() {
    stopEnemyUpdate();
    animateBodyForever(tortoiseKind(m_worldType).walkRight);
}
