/*
 * Configures a walker from a table of kinds, which gives its body size, pictures and walk
 * animations, and leaves the per-frame step to CCEnemy. Only the horizontal wall response is
 * replaced, so that the animation shown matches the new direction after a turn.
 */
#include "game/enemies/CCEnemyTortoise.h"

#include "game/enemies/TortoiseKinds.h"

namespace {

constexpr float kWalkSpeed = 0.6f;       // px per frame
constexpr int kFastKind = 4;
constexpr float kFastWalkSpeed = 1.0f;   // px per frame, kind 4 walking

}  // namespace

CCEnemyTortoise* CCEnemyTortoise::create(int worldType) {
    auto* tortoise = new CCEnemyTortoise(worldType, kFastWalkSpeed);
    tortoise->autorelease();
    return tortoise;
}

CCEnemyTortoise::CCEnemyTortoise(int worldType, float fastWalkSpeed) {
    m_enemyType = enemyTortoise;
    // Stored after conversion by tortoiseKindNumber, so later lookups for the walk animations use
    // the same kind as the frames chosen here.
    m_worldType = tortoiseKindNumber(worldType);
    const TortoiseKind& kind = tortoiseKind(m_worldType);
    m_bodySize = kind.body;
    makeBody(kind.picture, kind.frame(0));
    m_deadFrameLeft = frameOf(kind.picture, kind.frame(kind.deadFrameLeft));
    m_deadFrameRight = frameOf(kind.picture, kind.frame(kind.deadFrameRight));
    m_hitFrame = m_deadFrameLeft;
    // Only kind 4 uses the speed passed in, which lets a derived class set its own fast pace
    // without affecting the other kinds.
    m_moveOffset = -(m_worldType == kFastKind ? fastWalkSpeed : kWalkSpeed);
}

void CCEnemyTortoise::launchEnemy() {
    animationLeft();
    scheduleUpdate(updatePhase());
}

void CCEnemyTortoise::enemyCollistionH() {
    const WallHits hits = bounceOffWalls();
    // A wall on the left means walking right from now on, and the reverse below; the old body
    // animation is stopped before its replacement starts.
    if (hits.left) {
        stopEnemyUpdate();
        animationRight();
    }
    if (hits.right) {
        stopEnemyUpdate();
        animationLeft();
    }
}

void CCEnemyTortoise::animationLeft() { animateBodyForever(tortoiseKind(m_worldType).walkLeft); }

void CCEnemyTortoise::animationRight() { animateBodyForever(tortoiseKind(m_worldType).walkRight); }
