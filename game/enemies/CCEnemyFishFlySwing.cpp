/*
 * Waits unseen at m_enemyPos and polls the hero's horizontal distance on each update. A hero close
 * enough sets off one flight, whose closing callback hides the fish, puts it back and clears
 * m_inSky, so that the same polling can launch it again. The update stays scheduled throughout,
 * with m_inSky as the only guard against overlapping flights.
 */
#include "game/enemies/CCEnemyFishFlySwing.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "game/enemies/BossContact.h"
#include "game/level/AnimationType.h"
#include "game/level/CCHero.h"

namespace {

constexpr const char* kPicture = "flyFishRight.png";
constexpr eng::Rect kFrame{224, 0, 56, 45};
constexpr float kContactInset = 2;   // px its body shrinks on every side

}  // namespace

CCEnemyFishFlySwing* CCEnemyFishFlySwing::create(float offsetH, float offsetV, float duration) {
    auto* fish = new CCEnemyFishFlySwing(offsetH, offsetV, duration);
    fish->autorelease();
    return fish;
}

CCEnemyFishFlySwing::CCEnemyFishFlySwing(float offsetH, float offsetV, float duration)
    : m_flyOffset(offsetH, offsetV), m_flyTime(duration) {
    m_enemyType = enemyFishFlySwing;
    // Active from the start, since this update never calls checkState to wake it.
    m_enemyState = stateActive;
    m_bodySize = kFrame.size;
    makeBody(kPicture, kFrame);
    m_hitFrame = frameOf(kPicture, kFrame);
    // Shot, it shows its own frame as it is knocked away.
    m_deadFrameLeft = m_hitFrame;
    m_deadFrameRight = m_hitFrame;
}

void CCEnemyFishFlySwing::launchEnemy() {
    setVisible(false);
    animateBodyForever(aniFlyFishRight);
    scheduleUpdate(updatePhase());
}

void CCEnemyFishFlySwing::update(float) {
    if (m_inSky) return;
    const CCHero* hero = CCHero::getHeroInstance();
    // Measured from the resting spot, and strictly less than the 56 px body width: a hero 55 px to
    // either side sets it off, one at 56 px does not. Height plays no part.
    if (hero && std::fabs(hero->position().x - m_enemyPos.x) < m_bodySize.width) flyInSky();
}

void CCEnemyFishFlySwing::flyInSky() {
    m_inSky = true;
    setVisible(true);
    runAction(eng::Sequence::create(eng::MoveBy::create(m_flyTime, m_flyOffset),
                                    eng::CallFunc::create([this] { reSetNotInSky(); })));
}

void CCEnemyFishFlySwing::reSetNotInSky() {
    setVisible(false);
    // The flight is a relative move, so without this return the next one would start from where
    // the last ended.
    setPosition(m_enemyPos);
    m_inSky = false;
}

int CCEnemyFishFlySwing::checkCollisionWithHero() {
    const eng::Vec2 p = position();
    // position() is taken as the middle of the bottom edge; the inset leaves a box of 52 x 41 px.
    const eng::Rect body(p.x - m_bodySize.width / 2 + kContactInset, p.y + kContactInset,
                         m_bodySize.width - 2 * kContactInset, m_bodySize.height - 2 * kContactInset);
    return heroMeetsBox(body) ? contactHurt : contactNone;
}
