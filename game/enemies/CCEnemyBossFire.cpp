/*
 * Flies a looping fireball by adding a fixed step to its position in each update while it is
 * active, with the first frame's size doubling as the body that hurts the hero.
 */
#include "game/enemies/CCEnemyBossFire.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/enemies/BossContact.h"
#include "game/level/AnimationType.h"

namespace {

constexpr const char* kPicture = "bossBullet.png";
constexpr eng::Rect kFirstFrame{0, 0, 72, 24};
constexpr float kStep = -3.0f;   // px per frame

}  // namespace

CCEnemyBossFire* CCEnemyBossFire::create() {
    auto* fire = new CCEnemyBossFire();
    fire->autorelease();
    return fire;
}

CCEnemyBossFire::CCEnemyBossFire() {
    m_enemyType = enemyBossFire;
    m_enemyState = stateActive;
    m_bodySize = kFirstFrame.size;
    makeBody(kPicture, kFirstFrame);
    m_moveOffset = kStep;
}

void CCEnemyBossFire::launchEnemy() {
    animateBodyForever(aniBossBullet);
    scheduleUpdate(updatePhase());
}

void CCEnemyBossFire::update(float) {
    checkState();
    // Tested after checkState, so a state change made there stops the step in the same frame.
    if (m_enemyState == stateActive) setPosition(position() + eng::Vec2(m_moveOffset, 0));
}

// Its whole picture burns.
int CCEnemyBossFire::checkCollisionWithHero() {
    // The position is the middle of the bottom edge, so at x = 100 the box runs from 64 to 136.
    const eng::Vec2 p = position();
    return heroMeetsBox({p.x - m_bodySize.width / 2, p.y, m_bodySize.width, m_bodySize.height}) ? contactHurt
                                                                                                 : contactNone;
}
