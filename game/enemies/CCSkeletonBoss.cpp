/*
 * Runs a boss as a loop of timed actions. A repeating selector draws an action only while
 * m_actionReady is true; the action clears that flag, and a delayed step or a collision sets it
 * again, so two drawn actions never overlap. Walking only sets m_moveOffset, while the per-frame
 * update does the stepping and the edge and wall checks reverse or stop it. build must succeed
 * before anything else, since the other methods use the skeleton unchecked. Launching does not
 * start the selector; resumeEnemy does.
 */
#include "game/enemies/CCSkeletonBoss.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/enemies/BossContact.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/GameSound.h"

namespace {

constexpr int kHitPoints = 5;                // bullet hits it takes
constexpr float kSelectorInterval = 0.1f;    // s
constexpr float kEdgeCheckInterval = 0.1f;   // s
constexpr const char* kSelectorKey = "bossSelector";
constexpr const char* kEdgeCheckKey = "bossEdgeCheck";

// Out of 10 draws: 3 walks, 2 breaths, 3 fire attacks, 2 specials.
constexpr long kDrawRange = 10;
// Upper bounds of each share of the draw: 1 to 3 walks, 4 and 5 breathe, 6 to 8 fire, and 9 and 10
// fall through to the special.
constexpr long kLastWalk = 3, kLastBreath = 5, kLastFire = 8;

constexpr float kWalkStep = 3.5f;
constexpr long kWalkSecondsRange = 4;     // 1 to 4 s
constexpr long kBreathSecondsRange = 2;   // 1 or 2 s

constexpr const char* kBreathAnimation = "huxi";

constexpr long kMinionCountRange = 2;   // 1 or 2 minions
constexpr float kMinionInterval = 0.6f; // s
constexpr int kProjectileVariant = 1;

// The death.
constexpr const char* kDeathSound = "sounds/bossdie.wav";
constexpr float kDeathStill = 1.0f;    // s before it blinks
constexpr float kDeathBlinkTime = 1.5f;
constexpr unsigned kDeathBlinks = 5;

// The sign of the map offset is dropped: -480 puts the left screen edge at map x 480.
float screenLeft() { return std::fabs(CCGameLayer::mapViewX); }
float screenWidth() { return eng::Director::instance().visibleSize().width; }

}  // namespace

// The look and the fire attack are held by reference, so both must outlive the boss.
CCSkeletonBoss::CCSkeletonBoss(const SkeletonBossLook& look, const BossFireAttack& fire)
    : m_look(look), m_fire(fire) {
    m_enemyType = look.type;
    m_enemyState = stateSleep;
    m_blood = kHitPoints;
}

bool CCSkeletonBoss::build() {
    m_skeleton = eng::SkeletonNode::create(m_look.json, m_look.atlas, 0);
    if (!m_skeleton) return false;
    m_skeleton->setAnchorPoint({0, 0});
    addChild(m_skeleton);
    m_bodySize = m_look.body;
    setContentSize(m_bodySize);
    for (const BossMix& mix : m_look.mixes) m_skeleton->setMix(mix.from, mix.to, mix.seconds);
    playLooping(kBreathAnimation);
    return true;
}

void CCSkeletonBoss::launchEnemy() {
    addBloodBar();
    scheduleUpdate(updatePhase());
}

void CCSkeletonBoss::update(float) { walkingStep(); }

void CCSkeletonBoss::pauseEnemy() {
    CCEnemy::pauseEnemy();
    m_skeleton->pause();
}

void CCSkeletonBoss::resumeEnemy() {
    CCEnemy::resumeEnemy();
    m_skeleton->resume();
    // Safe to repeat on every resume, because randomAction returns when the selector is already
    // scheduled.
    randomAction();
}

// --- facing and timing -------------------------------------------------------------------------

void CCSkeletonBoss::faceRight(bool right) {
    // The unmirrored skeleton faces left, so facing right needs a negative scale.
    m_skeleton->setScaleX(right ? -1.0f : 1.0f);
    m_facing = right ? kBossFacingRight : kBossFacingLeft;
}

bool CCSkeletonBoss::heroIsRightOfMe() const {
    const CCHero* hero = CCHero::getHeroInstance();
    // Without a hero this is false, so turnTowardsHero then faces left.
    return hero && hero->position().x > position().x;
}

void CCSkeletonBoss::turnTowardsHero() { faceRight(heroIsRightOfMe()); }

void CCSkeletonBoss::after(float seconds, std::function<void()> step) {
    runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create([this, step] {
                                        // Death is checked when the step comes due, not when it is
                                        // queued, so steps queued by a living boss are dropped
                                        // once it dies.
                                        if (!isDead()) step();
                                    })));
}

void CCSkeletonBoss::startCollisionSchedule() {
    // Removing the old timer first leaves one edge check running, however often a walk or roll
    // starts it.
    unschedule(kEdgeCheckKey);
    schedule(kEdgeCheckKey, [this](float dt) { collisionSchedule(dt); }, kEdgeCheckInterval);
}

void CCSkeletonBoss::stopRoll() {
    m_moveOffset = 0;
    playLooping(kBreathAnimation);
    unschedule(kEdgeCheckKey);
    m_actionReady = true;
}

// --- the selector and the actions ------------------------------------------------------------

void CCSkeletonBoss::randomAction() {
    if (isDead() || isScheduled(kSelectorKey)) return;
    schedule(kSelectorKey, [this](float dt) { randomActionSchedule(dt); }, kSelectorInterval);
}

void CCSkeletonBoss::randomActionSchedule(float) {
    // The selector keeps ticking through an action and draws again on the first tick after the
    // boss is free.
    if (!m_actionReady) return;
    const long r = lrand48() % kDrawRange + 1;
    if (r <= kLastWalk) walk();
    else if (r <= kLastBreath) breathe();
    else if (r <= kLastFire) attackFire();
    else attackSpecial();
}

void CCSkeletonBoss::walk() {
    m_actionReady = false;
    m_actionMode = kWalking;
    const bool right = m_facing == kBossFacingRight;
    m_moveOffset = right ? kWalkStep : -kWalkStep;
    m_skeleton->setScaleX(right ? -1.0f : 1.0f);
    playLooping(m_look.walkAnimation);
    // resetActionEndCallBack leaves this check running after the walk; stopRoll is what removes
    // it.
    startCollisionSchedule();
    after(float(lrand48() % kWalkSecondsRange + 1), [this] { resetActionEndCallBack(); });
}

void CCSkeletonBoss::breathe() {
    m_actionReady = false;
    m_actionMode = kWalking;
    playLooping(kBreathAnimation);
    after(float(lrand48() % kBreathSecondsRange + 1), [this] { resetActionEndCallBack(); });
}

void CCSkeletonBoss::resetActionEndCallBack() {
    m_actionReady = true;
    m_moveOffset = 0;
    if (m_look.breathesWhenDone) playLooping(kBreathAnimation);
}

void CCSkeletonBoss::attackFire() {
    m_actionReady = false;
    // Must come before the fire point is worked out, because the side may depend on the facing.
    if (m_fire.turnsToHero) turnTowardsHero();
    after(m_fire.animationAt, [this] { playLooping(m_fire.animation); });
    const eng::Vec2 p = position();
    const float w = contentSize().width, h = contentSize().height;
    const float side = m_fire.aheadByFacing && m_facing == kBossFacingRight ? 1.0f : -1.0f;
    // Fixed at the start of the attack, not when the projectile appears. With a body 200 wide at x
    // = 500 and ahead = 0.5, the point lies at x = 400, or at 600 when aheadByFacing is set and
    // the boss faces right.
    m_firePos = {p.x + side * w * m_fire.ahead, p.y + h * m_fire.up};
    after(m_fire.projectileAt, [this] { initAttackFireCallBack(); });
}

CCEnemy* CCSkeletonBoss::addBossBullet() {
    CCGameMap* map = CCGameMap::getGameMap();
    return map ? map->createNewBulletForBoss(m_firePos, m_fire.projectile, m_facing, kProjectileVariant, 0) : nullptr;
}

void CCSkeletonBoss::initAttackFireCallBack() {
    m_currentFire = dynamic_cast<CCBossProjectile*>(addBossBullet());
    // The release is timed on the projectile; it keeps the boss alive meanwhile.
    eng::Ptr<CCSkeletonBoss> self(this);
    auto release = eng::Sequence::create(eng::DelayTime::create(m_fire.releaseAfter),
                                         eng::CallFunc::create([self] { self->FirMoveCallBack(); }));
    // With no projectile the boss runs the timer itself; otherwise m_actionReady would stay false
    // and the selector would draw nothing more.
    if (m_currentFire) m_currentFire->runAction(release);
    else runAction(release);
}

void CCSkeletonBoss::FirMoveCallBack() {
    // The local pointer keeps the projectile referenced after the member is cleared.
    const eng::Ptr<CCBossProjectile> fire = m_currentFire;
    m_currentFire = nullptr;
    // Comes before the death check, so a projectile already out is still set flying when its boss
    // has died.
    if (fire && m_fire.releasesProjectile) fire->startScheduleUpdate();
    if (isDead()) return;
    m_actionReady = true;
    playLooping(kBreathAnimation);
}

void CCSkeletonBoss::collisionSchedule(float) {
    const float x = position().x, w = contentSize().width;
    auto turnAtEdge = [this](bool right) {
        // A boss already facing inwards is left alone; without this, one still beyond the limit
        // would be reversed again on every check.
        if (m_facing == (right ? kBossFacingRight : kBossFacingLeft)) return;
        if (m_actionMode == kRolling) stopRoll();
        else if (m_actionMode == kWalking) m_moveOffset = -m_moveOffset;
        faceRight(right);
    };
    // Measures a whole body width from the middle, so the boss turns half a body before its side
    // reaches the edge. With w = 100 and a screen from 480 to 1440, it turns below x = 580 and
    // above 1340.
    if (x - w < screenLeft()) turnAtEdge(true);
    else if (x + w > screenLeft() + screenWidth()) turnAtEdge(false);
}

void CCSkeletonBoss::enemyCollistionH() {
    const eng::Vec2 p = position();
    const float half = m_bodySize.width / 2;
    eng::Vec2 wall;
    auto turnFromWall = [this](bool right) {
        // A roll ends here with the boss free again but, unlike in stopRoll, the edge check stays
        // scheduled.
        if (m_actionMode == kRolling) {
            m_moveOffset = 0;
            m_actionReady = true;
        } else if (m_actionMode == kWalking) {
            m_moveOffset = -m_moveOffset;
        }
        faceRight(right);
        playLooping(kBreathAnimation);
    };
    // Only a boss moving into the wall is turned: one that stands against it,
    // or is on its way out after a fast roll took it in, is left to go.
    if (m_moveOffset < 0 && solidAt({p.x - half, p.y}, wall)) turnFromWall(true);
    // Reads the offset as the left test left it: a walk just turned from a left wall now moves
    // right and is tested here in the same call.
    if (m_moveOffset > 0 && solidAt({p.x + half, p.y}, wall)) turnFromWall(false);
}

int CCSkeletonBoss::checkCollisionWithHero() {
    if (isDead()) return contactNone;
    const eng::Vec2 p = position();
    constexpr float inset = 2;
    const eng::Rect box(p.x - m_bodySize.width / 2 + inset, p.y + inset, m_bodySize.width - 2 * inset,
                        m_bodySize.height - 2 * inset);
    return heroMeetsBox(box) ? contactHurt : contactNone;
}

void CCSkeletonBoss::attackChild(int kind) {
    m_actionReady = false;
    turnTowardsHero();
    m_spawnPos = position();
    const long n = lrand48() % kMinionCountRange + 1;
    for (long i = 0; i < n; ++i) after(kMinionInterval * float(i), [this, kind] { addChildCallBack(kind); });
    // The boss is free one interval after the last minion: two come at 0 and 0.6 s, and it can act
    // again at 1.2 s.
    after(kMinionInterval * float(n), [this] {
        playLooping(kBreathAnimation);
        m_actionReady = true;
    });
}

void CCSkeletonBoss::addChildCallBack(int kind) {
    if (CCGameMap* map = CCGameMap::getGameMap()) map->randomShowEnemy(kind, m_spawnPos, m_facing);
}

// --- hits and death ------------------------------------------------------------------------------

void CCSkeletonBoss::forKilledByBullet() {
    if (isDead()) return;
    const int before = m_blood;
    if (m_look.logsHits) ENG_LOG_DEBUG("CCEnemyBoss::forKilledByBullet**************beida:%d", before);
    m_blood = before - 1;
    if (!m_bloodBars.empty()) {
        m_bloodBars.back()->removeFromParent(true);
        m_bloodBars.pop_back();
    }
    // The count before the hit decides: hits find 5, 4, 3, 2 and 1, and the one that finds 1
    // kills.
    if (before < 2) {
        // Set before die() so that isDead() already stops pending steps and a new selector.
        m_enemyState = stateDead;
        unscheduleUpdate();
        m_skeleton->setScaleX(1);
        die();
    }
}

void CCSkeletonBoss::die() {
    unschedule(kSelectorKey);
    if (CCHero* hero = CCHero::getHeroInstance()) hero->setSafeTime(true);
    stopGameMusic();
    playGameEffect(kDeathSound);
    playAction(m_look.deathAnimation, false);
    // Run directly, since after() would skip its step on a dead boss. The removal callback comes
    // 1.0 + 1.5 = 2.5 s after the killing hit.
    runAction(eng::Sequence::create(eng::DelayTime::create(kDeathStill), eng::Blink::create(kDeathBlinkTime, kDeathBlinks),
                                    eng::CallFunc::create([this] { removeObjectCallBack(this, nullptr); })));
}
