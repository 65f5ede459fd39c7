/*
 * Moves a weight up and down by running actions on the node, while a second loop scales the rope,
 * a child whose foot is fixed to the weight's middle. The two loops are started together with the
 * same leg times and must keep equal cycles to stay in step. update serves only to wait for the
 * wake-up: it starts both loops and then unschedules itself. Collision reads the node's position,
 * so the hit box follows the drop.
 */
#include "game/enemies/CCEnemyFireString.h"

#include "engine/actions/Ease.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/level/AnimationType.h"
#include "game/level/CCHero.h"

namespace {

constexpr const char* kWeightPicture = "baichui.png";
constexpr const char* kRopePicture = "shengzi.png";
constexpr eng::Rect kWeightRect{0, 0, 65, 63};
constexpr eng::Size kBody{62, 62};
constexpr eng::Vec2 kRopeFoot{31, 31};      // the middle of the weight, node space
constexpr float kRopeShown = 40;            // px of rope above the weight's middle
constexpr float kDropTimes = 1.5f;          // the drop lasts this many times `time`
constexpr float kClimbTimes = 2.0f;         // the climb back, likewise
constexpr int kRopeZ = 0, kWeightZ = 1;

}  // namespace

CCEnemyFireString* CCEnemyFireString::create(float, float time, float width) {
    auto* weight = new CCEnemyFireString(time, width);
    weight->autorelease();
    return weight;
}

CCEnemyFireString::CCEnemyFireString(float time, float width) : m_dropTime(time), m_dropDepth(width) {
    m_enemyType = enemyFireString;
    m_bodySize = kBody;
    m_enemyBody = eng::Sprite::create(kWeightPicture, kWeightRect);
    m_enemyBody->setAnchorPoint({0, 0});
    addChild(m_enemyBody, kWeightZ);
    m_rope = eng::Sprite::create(kRopePicture);
    m_ropeSize = m_rope->contentSize();
    m_rope->setPosition(kRopeFoot);
    // Anchored at its foot, the rope grows upward from the weight's middle when its y scale
    // changes.
    m_rope->setAnchorPoint({0.5f, 0});
    // Scales the picture to show 40 px: a picture 200 px high gets a y scale of 0.2. The check
    // avoids dividing by zero when the picture has no height.
    if (m_ropeSize.height > 0) m_rope->setScale(1.0f, kRopeShown / m_ropeSize.height);
    addChild(m_rope, kRopeZ);
    setContentSize(m_bodySize);
    // Makes position() the middle of the weight's bottom edge, which checkCollisionWithHero relies
    // on.
    setAnchorPoint({0.5f, 0});
}

void CCEnemyFireString::launchEnemy() {
    m_enemyState = stateSleep;
    scheduleUpdate(updatePhase());
    animateBodyForever(aniBaichui);
}

void CCEnemyFireString::update(float) {
    checkState();
    if (m_enemyState != stateActive) return;
    startSwinging();
    // The loops need no further steps, and unscheduling ensures that they are started once only.
    unscheduleUpdate();
}

void CCEnemyFireString::startSwinging() {
    const float down = kDropTimes * m_dropTime, up = kClimbTimes * m_dropTime;
    // The two moves cancel out, so each cycle ends where it began. With a time of 2 s and a depth
    // of 120 px, the weight drops for 3 s and climbs for 4 s.
    runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::EaseSineIn::create(eng::MoveBy::create(down, {0, -m_dropDepth})),
                              eng::MoveBy::create(up, {0, m_dropDepth}))));
    // Without a rope picture there is nothing to stretch.
    if (m_ropeSize.height <= 0) return;
    const float h = m_ropeSize.height;
    // At the bottom the rope must be the depth plus the 40 px shown at rest: for a depth of 120 px
    // it is 160 px long, which puts its top at the same height as before the drop.
    m_rope->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(down, 1.0f, (m_dropDepth + kRopeShown) / h),
                              eng::ScaleTo::create(up, 1.0f, kRopeShown / h))));
}

// The weight's box, centred on the node; the rope does not hurt.
int CCEnemyFireString::checkCollisionWithHero() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero) return contactNone;
    // The positions are compared without conversion, so the hero and the weight must share one
    // coordinate space.
    const eng::Vec2 h = hero->position(), p = position();
    const eng::Size hs = hero->contentSize();
    const eng::Rect heroBox(h.x - hs.width / 2, h.y, hs.width, hs.height);
    const eng::Rect weight(p.x - m_bodySize.width / 2, p.y, m_bodySize.width, m_bodySize.height);
    return heroBox.intersects(weight) ? contactHurt : contactNone;
}
