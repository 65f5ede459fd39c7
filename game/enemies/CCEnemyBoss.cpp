/*
 * Drives a boss that paces between two bounds while hopping and firing by frame count. launchEnemy
 * fixes the bounds, and update() then counts active frames, fires, starts a hop, moves, and runs
 * the two collision steps on the new position. The horizontal step is replaced here, so the bounds
 * turn it, not walls; the vertical one is the base's.
 */
#include "game/enemies/CCEnemyBoss.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/enemies/BossContact.h"
#include "game/level/AnimationType.h"
#include "game/level/CCGameMap.h"

namespace {

constexpr const char* kPicture = "boss.png";
constexpr eng::Rect kFirstFrame{0, 0, 78, 75};
constexpr float kPatrolHalfWidth = 140;   // px either side of where it stands
constexpr float kWalkStep = 0.8f;         // px per frame
constexpr float kHopSpeed = 8.0f;         // px per frame upwards
constexpr unsigned kFireEvery = 100;      // active frames
constexpr unsigned kHopEvery = 120;       // active frames
// Where its fireball appears, in body widths left of and heights above its feet.
constexpr float kFireLeft = 0.25f, kFireUp = 2.8f * 0.25f;
constexpr float kContactInset = 2;

}  // namespace

CCEnemyBoss* CCEnemyBoss::create() {
    auto* boss = new CCEnemyBoss();
    boss->autorelease();
    return boss;
}

CCEnemyBoss::CCEnemyBoss() {
    m_enemyType = enemyBoss;
    m_enemyState = stateSleep;
    m_bodySize = kFirstFrame.size;
    makeBody(kPicture, kFirstFrame);
    m_hitFrame = frameOf(kPicture, kFirstFrame);
    m_moveOffset = -kWalkStep;
    m_ccMoveOffset = kWalkStep;
    m_jumpOffset = kHopSpeed;   // it hops on its first active frame
}

void CCEnemyBoss::launchEnemy() {
    // Needs m_enemyPos set before launch. Placed at x = 1000, the bounds are 860 and 1140; as the
    // 78 px body turns at its edges, its middle paces about 899 to 1101.
    m_leftBound = m_enemyPos.x - kPatrolHalfWidth;
    m_rightBound = m_enemyPos.x + kPatrolHalfWidth;
    moveLeft();
    scheduleUpdate(updatePhase());
}

void CCEnemyBoss::moveLeft() {
    // Ends the endless animation of the other direction, which would otherwise keep running beside
    // the new one. The direction of travel is m_moveOffset, not changed here.
    m_enemyBody->stopAllActions();
    animateBodyForever(aniBossLeft);
}

void CCEnemyBoss::moveRight() {
    m_enemyBody->stopAllActions();
    animateBodyForever(aniBossRight);
}

void CCEnemyBoss::update(float) {
    checkState();
    if (m_enemyState != stateActive) return;
    ++m_frameCount;   // unsigned: wraps to 0
    const eng::Vec2 p = position();
    if (m_frameCount % kFireEvery == 0) {
        // From p = (1000, 64) the fireball appears at (980.5, 116.5).
        if (CCGameMap* map = CCGameMap::getGameMap())
            map->createNewBulletForBoss({p.x - m_bodySize.width * kFireLeft, p.y + m_bodySize.height * kFireUp},
                                        enemyBossFire, 0, 0, 0);
    }
    // A hop that falls due while m_jumpOffset is not 0 is skipped, not postponed: the next chance
    // is 120 active frames later.
    if (m_frameCount % kHopEvery == 0 && m_jumpOffset == 0) m_jumpOffset = kHopSpeed;
    setPosition(p + eng::Vec2(m_moveOffset, m_jumpOffset));
    enemyCollistionH();
    enemyCollistionV();
}

void CCEnemyBoss::enemyCollistionH() {
    const float x = position().x, half = m_bodySize.width / 2;
    // The next step, equal in size and reversed, brings the edge back inside the bound, so the
    // boss does not turn again at once.
    if (x - half <= m_leftBound) {
        m_moveOffset = -m_moveOffset;
        moveRight();
    } else if (x + half >= m_rightBound) {
        m_moveOffset = -m_moveOffset;
        moveLeft();
    }
}

int CCEnemyBoss::checkCollisionWithHero() {
    const eng::Vec2 p = position();
    const eng::Rect box(p.x - m_bodySize.width / 2 + kContactInset, p.y + kContactInset,
                        m_bodySize.width - 2 * kContactInset, m_bodySize.height - 2 * kContactInset);
    return heroMeetsBox(box) ? contactHurt : contactNone;
}

void CCEnemyBoss::forKilledByBullet() {
    ENG_LOG_DEBUG("CCEnemyBoss::forKilledByBullet**************beida:%d", m_hitCount);
}
