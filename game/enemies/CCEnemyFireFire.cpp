/*
 * Lays four flame sprites side by side under one node and rotates the node itself, so the flames
 * and the hit box share a single transform. launchEnemy starts the flames' animation and schedules
 * update, which polls checkState until the enemy is active and then starts the endless turn once.
 * The collision test rebuilds both oriented boxes from their nodes' transforms on each call, so no
 * angle is stored.
 */
#include "game/enemies/CCEnemyFireFire.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/scene/Sprite.h"
#include "game/level/AnimationManager.h"
#include "game/level/AnimationType.h"
#include "game/level/CCHero.h"
#include "game/level/OBB.h"

namespace {

constexpr const char* kFlamePicture = "fireBall.png";
constexpr eng::Size kBody{116, 29};
// Matches the height in kBody, and kFlameCount x 29 = 116 matches its width; change these together
// or the hit box no longer fits the flames.
constexpr float kFlameSpacing = 29;          // px between flame centres
constexpr float kFlameCentre = 14.5f;        // px from the bar's left end and bottom
constexpr float kTurn = -360;                // degrees per turn (anticlockwise)

}  // namespace

CCEnemyFireFire* CCEnemyFireFire::create(float, float time) {
    auto* bar = new CCEnemyFireFire(time);
    bar->autorelease();
    return bar;
}

CCEnemyFireFire::CCEnemyFireFire(float time) : m_turnTime(time) {
    m_enemyType = enemyFireFire;
    m_bodySize = kBody;
    for (int i = 0; i < kFlameCount; ++i) {
        m_flames[i] = eng::Sprite::create(kFlamePicture);
        m_flames[i]->setPosition(kFlameCentre + kFlameSpacing * float(i), kFlameCentre);
        addChild(m_flames[i]);
    }
    m_enemyBody = m_flames[0];
    setContentSize(m_bodySize);
    // The node turns about its anchor, which puts the pivot at (0, 14.5) in node space, level with
    // the flames' centres.
    setAnchorPoint({0, 0.5f});
}

void CCEnemyFireFire::launchEnemy() {
    m_enemyState = stateSleep;
    for (eng::Sprite* flame : m_flames) {
        // An animation is created for each flame; if none comes back, that flame keeps its still
        // picture.
        if (eng::FiniteTimeAction* burn = AnimationManager::getInstance()->createAnimate(aniFireball))
            flame->runAction(eng::RepeatForever::create(burn));
    }
    scheduleUpdate(updatePhase());
}

void CCEnemyFireFire::update(float) {
    checkState();
    // update stays scheduled after the turn has begun, so m_turning is what keeps another endless
    // rotation from being added every frame.
    if (m_enemyState == stateActive && !m_turning) launchFireString();
}

void CCEnemyFireFire::launchFireString() {
    m_turning = true;
    runAction(eng::RepeatForever::create(eng::RotateBy::create(m_turnTime, kTurn)));
}

void CCEnemyFireFire::stopEnemyUpdate() {
    // Stops the flames' animation only; the rotation runs on this node and goes on.
    for (eng::Sprite* flame : m_flames) flame->stopAllActions();
}

OBB CCEnemyFireFire::barBox() const {
    const float w = m_bodySize.width, h = m_bodySize.height;
    const eng::Vec2 corners[OBB::kVertexCount] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    OBB box;
    for (int i = 0; i < OBB::kVertexCount; ++i) {
        // The conversion applies the current rotation. Unturned at (100, 50) under an unscaled
        // parent at the origin, the corners run from (100, 35.5) to (216, 64.5).
        const eng::Vec2 world = convertToWorldSpace(corners[i]);
        box.setVertex(i, world.x, world.y);
    }
    return box;
}

int CCEnemyFireFire::checkCollisionWithHero() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero) return contactNone;
    const eng::Size hs = hero->contentSize();
    // The hero's own space has its origin at the middle of his feet.
    const eng::Vec2 corners[OBB::kVertexCount] = {
        {-hs.width / 2, 0}, {-hs.width / 2, hs.height}, {hs.width / 2, hs.height}, {hs.width / 2, 0}};
    OBB heroBox;
    for (int i = 0; i < OBB::kVertexCount; ++i) {
        const eng::Vec2 world = hero->convertToWorldSpace(corners[i]);
        heroBox.setVertex(i, world.x, world.y);
    }
    const OBB bar = barBox();
    return bar.isCollidWithOBB(&heroBox) ? contactHurt : contactNone;
}
