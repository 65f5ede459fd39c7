/*
 * Moves in one of two ways, chosen at launch by m_roundDis. At zero it schedules the inherited
 * update and walks, turning at walls through enemyCollistionH. Otherwise an endless action loop
 * paces it left and back without scheduling update, and callbacks at the ends of the legs switch
 * the body's animation.
 */
#include "game/enemies/CCEnemyTortoiseWUDIRound.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "game/level/AnimationType.h"
#include "game/level/CCHero.h"

namespace {

constexpr const char* kPicture = "enemyWUDI.png";
constexpr eng::Size kBody{60, 50};
constexpr eng::Rect kFirstFrame{0, 0, 60, 50};
constexpr eng::Rect kDeadLeft{840, 0, 60, 50};
constexpr eng::Rect kDeadRight{900, 0, 60, 50};
constexpr float kWalkSpeed = 0.6f;   // px per frame
// Pacing speed: one whole second per this many px of "roundDis".
constexpr int kPacePxPerSecond = 40;

// Other kinds have no walk animation here and keep the first frame whichever way they move.
bool animates(int worldType) { return worldType == 0 || worldType == 1; }

}  // namespace

CCEnemyTortoiseWUDIRound* CCEnemyTortoiseWUDIRound::create(int roundDis, int worldType) {
    auto* tortoise = new CCEnemyTortoiseWUDIRound(roundDis, worldType);
    tortoise->autorelease();
    return tortoise;
}

CCEnemyTortoiseWUDIRound::CCEnemyTortoiseWUDIRound(int roundDis, int worldType) : m_roundDis(roundDis) {
    m_enemyType = enemyTortoiseWudiRound;
    m_worldType = worldType;
    m_bodySize = kBody;
    makeBody(kPicture, kFirstFrame);
    m_hitFrame = frameOf(kPicture, kDeadLeft);
    m_deadFrameLeft = m_hitFrame;
    m_deadFrameRight = frameOf(kPicture, kDeadRight);
    // Used for walking only; the pacing loop takes its speed from the distance and leg time.
    m_moveOffset = -kWalkSpeed;
}

void CCEnemyTortoiseWUDIRound::launchEnemy() {
    if (animates(m_worldType)) animateBodyForever(aniWudiLeft);
    if (m_roundDis == 0) {
        scheduleUpdate(updatePhase());
        return;
    }
    // With no update scheduled on this path, nothing here would wake it, so it is made active at
    // once.
    m_enemyState = stateActive;
    // The division is between integers and drops the remainder: 120 px takes 3 s per leg, and 100
    // px takes 2 s, so it paces at 50 px per second instead of 40.
    const float legTime = float(m_roundDis / kPacePxPerSecond);
    const float distance = float(m_roundDis);
    // The left leg comes first, to agree with the animation started above, and the equal and
    // opposite moves bring it back to its start every cycle.
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(legTime, {-distance, 0}), eng::CallFunc::create([this] { reRight(); }),
        eng::MoveBy::create(legTime, {distance, 0}), eng::CallFunc::create([this] { reLeft(); }))));
}

void CCEnemyTortoiseWUDIRound::enemyCollistionH() {
    const WallHits hits = bounceOffWalls();
    // Comes after bounceOffWalls so that kinds without an animation still have their wall contact
    // handled.
    if (!animates(m_worldType)) return;
    if (hits.left) {
        stopEnemyUpdate();
        animateBodyForever(aniWudiRight);
    }
    if (hits.right) {
        stopEnemyUpdate();
        animateBodyForever(aniWudiLeft);
    }
}

int CCEnemyTortoiseWUDIRound::checkCollisionWithHero() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero) return contactNone;
    // Both boxes are in their parents' space, so the test needs the hero and this enemy to share a
    // parent space.
    return hero->boundingBox().intersects(boundingBox()) ? contactHurt : contactNone;
}

void CCEnemyTortoiseWUDIRound::reRight() {
    // Called from within the pacing loop, so it relies on stopEnemyUpdate ending the body's
    // animation and leaving this node's own actions running.
    stopEnemyUpdate();
    if (animates(m_worldType)) animateBodyForever(aniWudiRight);
}

void CCEnemyTortoiseWUDIRound::reLeft() {
    stopEnemyUpdate();
    if (animates(m_worldType)) animateBodyForever(aniWudiLeft);
}
