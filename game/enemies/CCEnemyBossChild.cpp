/*
 * Builds a small skeleton walker in one of two looks and runs it until it dies. create gives out
 * only a walker whose build succeeded, so later methods use m_skeleton unchecked. launchEnemy
 * schedules update, which takes a walking step each frame; the sign of m_moveOffset holds the
 * direction, and enemyCollistionH changes it through turn. Either death marks the walker dead,
 * stops the update, flattens the skeleton and leaves the hiding to a delayed callback.
 */
#include "game/enemies/CCEnemyBossChild.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/enemies/CCBossProjectile.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"

namespace {

struct MinionLook {
    const char* json;
    const char* atlas;
    float scale;
    eng::Size body;
    const char* walk;
    bool queued;   // the walk is queued on the track rather than set
};
constexpr MinionLook kCaveMinion{
    .json = "spine/changmaoguai.json",
    .atlas = "spine/changmaoguai.atlas",
    .scale = 0.3f,
    .body = {22.2f, 24},
    .walk = "running2",
    .queued = false,
};
constexpr MinionLook kTreeMinion{
    .json = "spine/xiaoshu.json",
    .atlas = "spine/xiaoshu.atlas",
    .scale = 0.5f,
    .body = {33, 36.5f},
    .walk = "animation",
    .queued = true,
};
constexpr int kTreeKind = 2;

constexpr float kStep = 1.5f;              // px per frame
constexpr float kSquashedScaleY = 0.3f;
constexpr float kStompedShowTime = 1.0f;   // s
constexpr float kKnockBackTime = 0.3f;     // s
constexpr float kKnockBackWidths = 2;

// Every kind other than 2 gets the cave look, so an unknown kind still builds.
const MinionLook& lookOf(int kind) { return kind == kTreeKind ? kTreeMinion : kCaveMinion; }

}  // namespace

CCEnemyBossChild* CCEnemyBossChild::create(int kind, int facing) {
    auto* child = new CCEnemyBossChild(kind, facing);
    if (!child->build()) {
        // Not yet autoreleased, so nothing else owns it and it is deleted directly.
        delete child;
        return nullptr;
    }
    child->autorelease();
    return child;
}

CCEnemyBossChild::CCEnemyBossChild(int kind, int facing) : m_kind(kind), m_facing(facing) {
    m_enemyType = enemyBossChild;
    m_enemyState = stateActive;
}

bool CCEnemyBossChild::build() {
    const MinionLook& look = lookOf(m_kind);
    m_skeleton = eng::SkeletonNode::create(look.json, look.atlas, look.scale);
    if (!m_skeleton) return false;
    m_skeleton->setAnchorPoint({0, 0});
    addChild(m_skeleton);
    if (look.queued) m_skeleton->addAnimation(0, look.walk, true);
    else m_skeleton->setAnimation(0, look.walk, true);
    m_bodySize = look.body;
    setContentSize(m_bodySize);
    // The position is the middle of the feet; enemyCollistionH relies on this when it probes half
    // a width to each side.
    setAnchorPoint({0.5f, 0});
    const bool right = m_facing == kBossFacingRight;
    // Unmirrored means left, and any facing other than kBossFacingRight walks left.
    m_skeleton->setScaleX(right ? -1.0f : 1.0f);
    m_moveOffset = right ? kStep : -kStep;
    return true;
}

void CCEnemyBossChild::launchEnemy() { scheduleUpdate(updatePhase()); }

void CCEnemyBossChild::update(float) { walkingStep(); }

void CCEnemyBossChild::pauseEnemy() {
    CCEnemy::pauseEnemy();
    m_skeleton->pause();
}

void CCEnemyBossChild::resumeEnemy() {
    CCEnemy::resumeEnemy();
    m_skeleton->resume();
}

void CCEnemyBossChild::turn(bool faceRight) {
    m_skeleton->setScaleX(faceRight ? -1.0f : 1.0f);
    m_moveOffset = -m_moveOffset;
}

void CCEnemyBossChild::enemyCollistionH() {
    const eng::Vec2 p = position();
    const float w = contentSize().width;
    eng::Vec2 wall;
    // Walls are probed at half the body width, the screen's edges at a full width: the 22.2 px
    // cave minion looks 11.1 px to each side for a wall but turns when its centre is within 22.2
    // px of an edge.
    if (solidAt({p.x - w / 2, p.y}, wall)) turn(true);
    if (solidAt({p.x + w / 2, p.y}, wall)) turn(false);
    const float left = std::fabs(CCGameLayer::mapViewX);
    const float screenWidth = eng::Director::instance().visibleSize().width;
    if (p.x - w < left) turn(true);
    else if (p.x + w > left + screenWidth) turn(false);
}

void CCEnemyBossChild::forKilledByHero() {
    m_enemyState = stateDead;
    // Stopped before the timer below is started, as stopping later would cancel the hiding too.
    stopAllActions();
    unscheduleUpdate();
    m_skeleton->setScaleY(kSquashedScaleY);
    runAction(eng::Sequence::create(eng::DelayTime::create(kStompedShowTime),
                                    eng::CallFunc::create([this] { setNonVisibleForKilledByHero(); })));
}

void CCEnemyBossChild::forKilledByBullet() {
    m_enemyState = stateDead;
    unscheduleUpdate();
    m_skeleton->setScaleY(kSquashedScaleY);
    const CCHero* hero = CCHero::getHeroInstance();
    // Without a hero the knock goes right. The cave minion lands 44.4 px away after a 24 px high
    // hop, the tree one 66 px away after 36.5 px.
    const float side = hero && hero->m_face == 0 ? -1.0f : 1.0f;
    runAction(eng::Sequence::create(
        eng::JumpBy::create(kKnockBackTime, {side * kKnockBackWidths * m_bodySize.width, 0}, m_bodySize.height, 1),
        eng::CallFunc::create([this] { setNonVisibleForKilledByBullet(); })));
}
