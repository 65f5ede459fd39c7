#include "game/enemies/CCEnemyFlower.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "game/level/AnimationType.h"
#include "game/level/CCHero.h"

namespace {

constexpr const char* kPicture = "flower0.png";
constexpr eng::Size kBody{50, 80};
constexpr eng::Rect kFrame{0, 0, 50, 80};

// The cycle out of the pipe.
constexpr float kRise = 80;           // px
constexpr float kRiseTime = 1.0f;     // s, and the same down
constexpr float kOutTime = 1.0f;      // s shown
constexpr float kInTime = 2.0f;       // s hidden

// Hit box: the body's width less this on each side, from the pipe's mouth up.
constexpr float kRectInset = 2;
// The hero's box against the flower: its size less this on every side.
constexpr float kHeroInset = 2;

}  // namespace

CCEnemyFlower* CCEnemyFlower::create() {
    auto* flower = new CCEnemyFlower();
    flower->autorelease();
    return flower;
}

CCEnemyFlower::CCEnemyFlower() {
    m_enemyType = enemyFlower;
    m_bodySize = kBody;
    makeBody(kPicture, kFrame);
    m_hitFrame = frameOf(kPicture, kFrame);
    m_deadFrameLeft = m_hitFrame;
    m_deadFrameRight = m_hitFrame;
}

void CCEnemyFlower::launchEnemy() {
    animateBodyForever(aniFlower);
    m_startPos = position() - eng::Vec2(0, kRise);
    setPosition(m_startPos);
    scheduleUpdate(updatePhase());
}

void CCEnemyFlower::update(float) {
    checkState();
    if (m_enemyState != stateActive) return;
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(kRiseTime, {0, kRise}), eng::DelayTime::create(kOutTime),
        eng::MoveBy::create(kRiseTime, {0, -kRise}), eng::DelayTime::create(kInTime))));
    unscheduleUpdate();
}

eng::Rect CCEnemyFlower::getEnemyRect() const {
    const float mouth = m_startPos.y + kRise;
    const float risen = position().y - m_startPos.y;
    return {position().x - m_bodySize.width / 2 + kRectInset, mouth, m_bodySize.width - 2 * kRectInset, risen};
}

int CCEnemyFlower::checkCollisionWithHero() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero) return contactNone;
    const eng::Vec2 h = hero->position();
    const eng::Size size = hero->getCurrentSize();
    const eng::Rect heroBox(h.x - size.width / 2 + kHeroInset, h.y + kHeroInset, size.width - 2 * kHeroInset,
                            size.height - 2 * kHeroInset);
    return heroBox.intersects(getEnemyRect()) ? contactHurt : contactNone;
}
