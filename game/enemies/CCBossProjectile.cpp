/*
 * Moves, animates and removes the projectiles of bosses, and tests them against the hero. A
 * derived kind passes its size and insets to the constructor, hands over its sprite with setBody,
 * and then either starts the per-frame flight or sets a removal timer. Both ways end in
 * removeCallBack.
 */
#include "game/enemies/CCBossProjectile.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/enemies/BossContact.h"
#include "game/level/CCGameLayer.h"

CCBossProjectile::CCBossProjectile(EnemyType type, int facing, eng::Size body, ContactInsets insets)
    : m_fireFacing(facing), m_insets(insets) {
    m_enemyType = type;
    // Starting active matters: checkState leaves an active enemy active at any distance, so a
    // projectile does not fall asleep.
    m_enemyState = stateActive;
    m_bodySize = body;
}

void CCBossProjectile::setBody(eng::Sprite* body) {
    m_enemyBody = body;
    if (body) {
        body->setAnchorPoint({0, 0});
        body->setPosition(0, 0);
        addChild(body);
    }
    setContentSize(m_bodySize);
    // The node's position is the middle of its bottom edge, which contactBox and the off-screen
    // test rely on.
    setAnchorPoint({0.5f, 0});
}

void CCBossProjectile::animateFramesForever(const char* prefix, int first, int last, float delay) {
    if (!m_enemyBody) return;
    std::vector<eng::SpriteFrame*> frames;
    for (int n = first; n <= last; ++n) {
        char name[48];
        std::snprintf(name, sizeof name, "%s%d.png", prefix, n);
        // Frames absent from the cache are skipped, and with none found the body keeps its still
        // picture.
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrame(name)) frames.push_back(frame);
    }
    if (frames.empty()) return;
    m_enemyBody->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, delay))));
}

void CCBossProjectile::removeAfter(float seconds) {
    runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                    eng::CallFunc::create([this] { removeCallBack(this); })));
}

void CCBossProjectile::startScheduleUpdate() { scheduleUpdate(updatePhase()); }

void CCBossProjectile::removeCallBack(eng::Node* node) {
    // Marking it dead also stops the body's animation and the updates. It has to come before the
    // removal.
    if (node == this) setEnemyState(stateDead);
    if (node) node->removeFromParent(true);
}

void CCBossProjectile::update(float) {
    checkState();
    if (m_enemyState != stateActive) return;
    setPosition(position() + eng::Vec2(m_moveOffset, 0));
    const float left = std::fabs(CCGameLayer::mapViewX);
    const float screenWidth = eng::Director::instance().visibleSize().width;
    const float x = position().x, half = contentSize().width / 2;
    // Wholly outside means past the edge by half a width. With the view at 100, 480 wide, and a
    // projectile 40 wide, it goes when x is below 80 or above 600.
    if (x + half < left || x - half > left + screenWidth) removeCallBack(this);
}

eng::Rect CCBossProjectile::contactBox() const {
    const eng::Vec2 p = position();
    // A 40 x 30 body at (100, 50) with insets 5, 4, 10, 8 gives a box at (85, 54) of 30 x 22.
    return {p.x - m_bodySize.width / 2 + m_insets.left, p.y + m_insets.bottom, m_bodySize.width - m_insets.narrower,
            m_bodySize.height - m_insets.lower};
}

int CCBossProjectile::checkCollisionWithHero() {
    if (m_enemyState == stateDead) return contactNone;
    return heroMeetsBox(contactBox()) ? contactHurt : contactNone;
}
