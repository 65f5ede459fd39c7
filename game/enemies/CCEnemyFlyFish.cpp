/*
 * Drives the leap with two endless action loops on the node, one for height and one for rotation,
 * both 2 x m_leapTime long so that they stay in step. update only waits for the enemy to become
 * active, starts the loops through flyInSky and is then unscheduled. Callbacks inside the loops
 * show and hide the body sprite, not the node, and keep m_inSky up to date.
 */
#include "game/enemies/CCEnemyFlyFish.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/level/AnimationType.h"
#include "game/level/CCHero.h"

namespace {

struct FishLook {
    const char* picture;
    eng::Size size;
    int animation;
};
constexpr FishLook kLooks[] = {
    {"fish0.png", {46, 80}, aniFish0},
    {"fish1.png", {38, 86}, aniFish1},
    {"fish2.png", {32, 64}, aniFish2},
};

constexpr float kHalfTurn = 180;          // degrees, clockwise
// The turn over takes all of a cycle but its last 1/60, hidden.
constexpr float kTurnShare = 59.0f / 60, kHiddenShare = 1.0f / 60;

// The raw worldType is what the fish stores, so the constructor and launchEnemy both look it up
// here to get the same fallback for picture and animation.
const FishLook& lookOf(int worldType) {
    return worldType >= 0 && worldType < int(std::size(kLooks)) ? kLooks[worldType] : kLooks[0];
}

}  // namespace

CCEnemyFlyFish* CCEnemyFlyFish::create(float, float offsetV, float duration, int worldType) {
    auto* fish = new CCEnemyFlyFish(offsetV, duration, worldType);
    fish->autorelease();
    return fish;
}

CCEnemyFlyFish::CCEnemyFlyFish(float offsetV, float duration, int worldType)
    : m_leapHeight(offsetV), m_leapTime(duration) {
    m_enemyType = enemyFlyFish;
    m_worldType = worldType;
    const FishLook& look = lookOf(worldType);
    m_bodySize = look.size;
    makeBody(look.picture, {0, 0, look.size.width, look.size.height});
}

void CCEnemyFlyFish::launchEnemy() {
    animateBodyForever(lookOf(m_worldType).animation);
    scheduleUpdate(updatePhase());
}

void CCEnemyFlyFish::update(float) {
    checkState();
    if (m_enemyState == stateActive && !m_inSky) flyInSky();
}

void CCEnemyFlyFish::flyInSky() {
    const float v = m_leapHeight, d = m_leapTime;
    // Each jump adds an arc to a straight move. With v = 100 the first dips about 56 px below the
    // spot and ends 100 px above it; the second peaks at about 156 px and ends back at the spot,
    // so cycles do not drift.
    runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::CallFunc::create([this] { startFishInSky(); }),
        eng::JumpBy::create(d, {0, v}, -v, 1),
        eng::JumpBy::create(d, {0, -v}, v, 1),
        eng::CallFunc::create([this] { reSetNotInSky(); }),
    })));
    // The first half turn spans nearly the whole cycle; the second, made while the body is hidden,
    // brings the fish upright for the next leap. With d = 1 s they take about 1.97 s and 0.03 s.
    runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::RotateBy::create(2 * d * kTurnShare, kHalfTurn),
        eng::CallFunc::create([this] { fishRotation(); }),
        eng::RotateBy::create(2 * d * kHiddenShare, kHalfTurn),
    })));
    // Needed because reSetNotInSky clears m_inSky in every cycle; an update still running could
    // then start a second pair of loops on top of the first.
    unscheduleUpdate();
}

void CCEnemyFlyFish::startFishInSky() {
    // Runs at the head of every cycle and shows the body again after the hidden end of the
    // previous one.
    m_inSky = true;
    m_enemyBody->setVisible(true);
}

void CCEnemyFlyFish::reSetNotInSky() {
    m_enemyBody->setVisible(false);
    m_inSky = false;
}

void CCEnemyFlyFish::fishRotation() { m_enemyBody->setVisible(false); }

// The hero's node box starts at his centre line and reaches a whole width
// right of it; the fish's is the upright box around its turned picture.
int CCEnemyFlyFish::checkCollisionWithHero() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero) return contactNone;
    const eng::Vec2 h = hero->position();
    const eng::Size hs = hero->contentSize();
    const eng::Rect heroBox(h.x, h.y, hs.width, hs.height);
    return heroBox.intersects(boundingBox()) ? contactHurt : contactNone;
}
