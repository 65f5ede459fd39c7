/*
 * Runs a spawner on a timer. Each update() lets checkState wake it, then starts a cycle if
 * m_addable is set. A cycle is two action chains side by side: a rise ending in addMushroom, and a
 * wait ending in reSetNonAddable, which allows the next cycle. addMushroom lowers m_spawnLeft, and
 * update() ends the spawner once that reaches zero.
 */
#include "game/enemies/CCEnemyAddMushroom.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

constexpr const char* kPicture = "Mushroom0.png";
constexpr eng::Rect kSpriteRect{0, 0, 28, 28};   // px of the picture
constexpr eng::Size kBodySize{16, 16};           // px

constexpr float kRise = 16;            // px up before a mushroom comes out
constexpr float kRiseTime = 0.5f;      // s, and as long to sink back
constexpr float kSpawnPeriod = 2.0f;   // s from one rise to the next

// Contact: the hero's box against a 12 x 12 box in the spawner's middle.
constexpr float kHeroInset = 2, kHeroShrink = 4;
constexpr float kHalfWidth = 8, kBoxInset = 2, kBoxSize = 12;

}  // namespace

CCEnemyAddMushroom::CCEnemyAddMushroom(int nums) : m_spawnLeft(nums) {
    m_enemyType = enemyAddMushroom;
    m_enemyState = stateSleep;
    m_bodySize = kBodySize;
    makeBody(kPicture, kSpriteRect);
    m_hitFrame = frameOf(kPicture, kSpriteRect);
}

CCEnemyAddMushroom* CCEnemyAddMushroom::create(int nums) {
    auto* spawner = new CCEnemyAddMushroom(nums);
    spawner->autorelease();
    return spawner;
}

void CCEnemyAddMushroom::launchEnemy() { scheduleUpdate(updatePhase()); }

void CCEnemyAddMushroom::update(float) {
    checkState();
    if (m_enemyState != stateActive) return;
    // Tested before m_addable, so the spawner vanishes on the first update after its last
    // mushroom, without waiting out the period or finishing the sink. A starting count of zero or
    // less ends it on its first active update.
    if (m_spawnLeft <= 0) {
        m_enemyState = stateDead;
        if (m_enemyBody) m_enemyBody->stopAllActions();
        stopAllActions();
        unscheduleUpdate();
        setVisible(false);
        return;
    }
    if (!m_addable) return;
    // Cleared first, or every update would start another rise. Rise and sink take 0.5 + 0.5 = 1 s,
    // so a period under 1 s would overlap them.
    m_addable = false;
    runAction(eng::Spawn::create(
        eng::Sequence::create(eng::MoveBy::create(kRiseTime, {0, kRise}),
                              eng::CallFunc::create([this] { addMushroom(); })),
        eng::Sequence::create(eng::DelayTime::create(kSpawnPeriod),
                              eng::CallFunc::create([this] { reSetNonAddable(); }))));
}

void CCEnemyAddMushroom::addMushroom() {
    --m_spawnLeft;
    CCGameMap::getGameMap()->createNewBulletForBoss(position(), enemyMushroom, 0, 0, 0);
    runAction(eng::MoveBy::create(kRiseTime, {0, -kRise}));
}

int CCEnemyAddMushroom::checkCollisionWithHero() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero || m_enemyState == stateDead) return contactNone;
    const eng::Vec2 h = hero->position(), p = position();
    const eng::Size hs = hero->contentSize();
    const eng::Rect heroBox(h.x - hs.width / 2 + kHeroInset, h.y + kHeroInset, hs.width - kHeroShrink,
                            hs.height - kHeroShrink);
    // With p = (100, 50) the box spans x 94 to 106 and y 52 to 64. It moves with the rise.
    const eng::Rect box(p.x - kHalfWidth + kBoxInset, p.y + kBoxInset, kBoxSize, kBoxSize);
    return heroBox.intersects(box) ? contactHurt : contactNone;
}
