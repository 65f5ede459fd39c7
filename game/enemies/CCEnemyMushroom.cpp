/*
 * Supplies only the pictures, size and speed of a walker and starts its animation and updates; the
 * stepping itself is inherited from CCEnemy.
 */
#include "game/enemies/CCEnemyMushroom.h"

#include "game/level/AnimationType.h"

namespace {

constexpr const char* kPicture = "Mushroom0.png";
constexpr eng::Size kBody{28, 28};
constexpr eng::Rect kStanding{0, 0, 28, 28};
constexpr eng::Rect kSquashed{56, 0, 28, 28};
constexpr float kWalkSpeed = 0.6f;   // px per frame

}  // namespace

CCEnemyMushroom* CCEnemyMushroom::create() {
    auto* mushroom = new CCEnemyMushroom();
    mushroom->autorelease();
    return mushroom;
}

CCEnemyMushroom::CCEnemyMushroom() {
    m_enemyType = enemyMushroom;
    m_bodySize = kBody;
    makeBody(kPicture, kStanding);
    // The squashed frame serves for the hit and for death on either side.
    m_hitFrame = frameOf(kPicture, kSquashed);
    m_deadFrameLeft = m_hitFrame;
    m_deadFrameRight = m_hitFrame;
    // Negative is leftward.
    m_moveOffset = -kWalkSpeed;
}

void CCEnemyMushroom::launchEnemy() {
    animateBodyForever(aniMushroom);
    scheduleUpdate(updatePhase());
}
