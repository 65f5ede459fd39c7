/*
 * Gives enemies their shared behaviour: waking near the hero, walking, turning at walls, falling,
 * touching the hero and dying. Each update runs walkingStep, which moves an active enemy by its
 * two offsets and then corrects the position against the map's tiles. The contact test only
 * reports what happened; the two forKilledBy methods carry out a death, showing a dead picture for
 * a moment before hiding the enemy. Death is final for setEnemyState and checkState. The position
 * is the middle of the enemy's feet throughout, and the tile tests need a current game map.
 */
#include "game/enemies/CCEnemy.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// Activation: how far right of the hero an enemy wakes, in screen widths.
constexpr float kWakeWidths = 1.0f;
// Applies to the type enemyBoss: on a screen 480 wide it wakes within 1200 px, other enemies
// within 480.
constexpr float kGenericBossWakeWidths = 2.5f;

// Below this height (px) an enemy has fallen out of the map.
constexpr float kFallenOutHeight = 3.0f;

// The standard contact boxes, px relative to the hero's and the enemy's feet.
constexpr float kHeroBodyInset = 2, kHeroBodyLift = 6;
// The reach moves the left edge outwards and the narrowing comes off the whole width, so the box
// is not centred: a hero 20 wide at x 100 has feet from 87 to 103.
constexpr float kHeroFeetReachLeft = 3, kHeroFeetNarrowing = 4, kHeroFeetHeight = 6;
constexpr float kEnemyBodyInset = 1, kEnemyHeadBand = 6;
constexpr float kEnemyHeadReachLeft = 2, kEnemyHeadNarrowing = 4;
// The bullet box: the body shrunk by this on every side, px.
constexpr float kEnemyRectInset = 2;

// Deaths.
constexpr float kStompedShowTime = 1.0f;        // s the squashed enemy stays
constexpr eng::Vec2 kFlyerDrop{0, -200};        // px the stomped flyer falls
constexpr float kFlyerDropTime = 0.65f;         // s
constexpr float kKnockBackTime = 0.3f;          // s
constexpr float kKnockBackWidths = 2;           // body widths pushed away
constexpr float kFlowerShotShowTime = 0.2f;     // s

}  // namespace

CCEnemy::~CCEnemy() { m_bloodBars.clear(); }

void CCEnemy::setEnemyState(EnemyState state) {
    // A dead enemy takes no other state, so a late wake-up cannot revive it.
    if (m_enemyState == stateDead) return;
    m_enemyState = state;
    if (state != stateDead) return;
    // Dying this way hides the enemy at once. The forKilledBy methods set m_enemyState directly
    // instead, so that the dead picture can still be seen.
    if (m_enemyBody) m_enemyBody->stopAllActions();
    unscheduleUpdate();
    setVisible(false);
}

// --- the virtual interface ------------------------------------------------------------------

eng::Rect CCEnemy::getEnemyRect() const {
    // A 20 x 30 body at (100, 50) gives a box at (92, 52) of 16 x 26.
    const eng::Vec2 p = position();
    return {p.x - m_bodySize.width / 2 + kEnemyRectInset, p.y + kEnemyRectInset,
            m_bodySize.width - 2 * kEnemyRectInset, m_bodySize.height - 2 * kEnemyRectInset};
}

bool CCEnemy::solidAt(eng::Vec2 p, eng::Vec2& cellCorner) const {
    const CCGameMap* map = CCGameMap::getGameMap();
    const eng::Vec2 cell = map->positionToTileCoord(p);
    const TileType type = map->tileTypeforPos(cell);
    // Filled in whether or not the cell is solid. Callers use it as the cell's left and bottom
    // edges.
    cellCorner = map->tilecoordToPosition(cell);
    return type == tileLand || type == tileBlock || type == tilePipe;
}

CCEnemy::WallHits CCEnemy::bounceOffWalls() {
    // Both probes start from this one position, taken at foot height. If both sides are solid, the
    // right-hand placement stands and the two reversals cancel out.
    const eng::Vec2 p = position();
    const float tileWidth = CCGameMap::getGameMap()->m_tileSize.width;
    WallHits hits;
    eng::Vec2 wall;
    if (solidAt({p.x - contentSize().width / 2, p.y}, wall)) {
        // Puts the enemy's left side flush with the wall's right edge: a cell at x 32, 16 wide,
        // and a body 20 wide give x 58.
        setPosition(wall.x + tileWidth + m_bodySize.width / 2, p.y);
        m_moveOffset = -m_moveOffset;
        hits.left = true;
    }
    if (solidAt({p.x + m_bodySize.width / 2, p.y}, wall)) {
        setPosition(wall.x - m_bodySize.width / 2, p.y);
        m_moveOffset = -m_moveOffset;
        hits.right = true;
    }
    return hits;
}

void CCEnemy::enemyCollistionH() {
    const WallHits hits = bounceOffWalls();
    if (hits.left) m_faceRight = 1;
    if (hits.right) m_faceRight = 0;
}

void CCEnemy::enemyCollistionV() {
    const eng::Vec2 p = position();
    // Tested before any tile is looked up, so an enemy at the bottom of the map dies without
    // asking for the row beneath it.
    if (p.y <= kFallenOutHeight) {
        setEnemyState(stateDead);
        return;
    }
    const CCGameMap* map = CCGameMap::getGameMap();
    eng::Vec2 under = map->positionToTileCoord(p);
    // Tile rows count downwards, so adding 1 gives the cell below the feet. Its top edge is the
    // landing height.
    under.y += 1;
    const float landing = map->tilecoordToPosition(under).y + map->m_tileSize.height;
    switch (map->tileTypeforPos(under)) {
    case tileLand:
    case tileBlock:
    case tilePipe:
        // Standing clears the fall speed and snaps the feet to the tile's top on every step, which
        // undoes any drop made by the move before it.
        m_jumpOffset = 0;
        setPosition(p.x, landing);
        return;
    case tileTrap: setEnemyState(stateDead); break;
    default: break;
    }
    // With nothing solid below, the speed falls by the same amount each step. It moves the enemy
    // from the next step on, so the fall accelerates.
    m_jumpOffset -= m_ccJumpOffset;
}

void CCEnemy::stopEnemyUpdate() {
    // Only the body's animation stops here; the scheduled update goes on.
    if (m_enemyBody) m_enemyBody->stopAllActions();
}

int CCEnemy::checkCollisionWithHero() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero || m_enemyState == stateDead) return contactNone;
    const eng::Vec2 h = hero->position(), e = position();
    const eng::Size hs = hero->contentSize();
    const float ew = m_bodySize.width, eh = m_bodySize.height;
    const eng::Rect heroBody(h.x - hs.width / 2 + kHeroBodyInset, h.y + kHeroBodyLift,
                             hs.width - 2 * kHeroBodyInset, hs.height - kHeroBodyLift);
    const eng::Rect heroFeet(h.x - hs.width / 2 - kHeroFeetReachLeft, h.y, hs.width - kHeroFeetNarrowing,
                             kHeroFeetHeight);
    const eng::Rect enemyBody(e.x - ew / 2 + kEnemyBodyInset, e.y, ew - 2 * kEnemyBodyInset,
                              eh - kEnemyHeadBand);
    const eng::Rect enemyHead(e.x - ew / 2 - kEnemyHeadReachLeft, e.y + eh - kEnemyHeadBand,
                              ew - kEnemyHeadNarrowing, kEnemyHeadBand);
    // The feet are tested first, so a hero who touches head and body at once stomps instead of
    // being hurt. With the hero's feet at 100 and a 30 px enemy at 72, the head band 96 to 102
    // meets the feet box 100 to 106.
    if (heroFeet.intersects(enemyHead)) return contactStomp;
    if (heroBody.intersects(enemyBody)) return contactHurt;
    return contactNone;
}

void CCEnemy::forKilledByHero() {
    m_enemyState = stateDead;
    if (m_enemyBody) m_enemyBody->stopAllActions();
    // Has to come before runAction below, or it would cancel the death sequence too.
    stopAllActions();
    unscheduleUpdate();
    showDeadFrame();
    if (m_enemyType == enemyTortoiseFly) {
        runAction(eng::Sequence::create(eng::MoveBy::create(kFlyerDropTime, kFlyerDrop),
                                        eng::CallFunc::create([this] { setNonVisibleForKilledByHero(); })));
    } else {
        runAction(eng::Sequence::create(eng::DelayTime::create(kStompedShowTime),
                                        eng::CallFunc::create([this] { setNonVisibleForKilledByHero(); })));
    }
}

void CCEnemy::forKilledByBullet() {
    m_enemyState = stateDead;
    if (m_enemyBody) m_enemyBody->stopAllActions();
    unscheduleUpdate();
    showDeadFrame();
    eng::FiniteTimeAction* away = nullptr;
    if (m_enemyType == enemyFlower) {
        away = eng::DelayTime::create(kFlowerShotShowTime);
    } else {
        const CCHero* hero = CCHero::getHeroInstance();
        // Pushed the way the hero faces, or to the right without a hero. A 20 x 30 enemy flies 40
        // px sideways in an arc 30 px high.
        const float side = hero && hero->m_face == 0 ? -1.0f : 1.0f;
        away = eng::JumpBy::create(kKnockBackTime, {side * kKnockBackWidths * m_bodySize.width, 0},
                                   m_bodySize.height, 1);
    }
    runAction(eng::Sequence::create(away, eng::CallFunc::create([this] { setNonVisibleForKilledByBullet(); })));
}

void CCEnemy::playAction(const char* name, bool loop) {
    if (!m_skeleton) return;
    // Parts that the new animation does not move would otherwise keep the pose the last one left
    // them in.
    m_skeleton->setToSetupPose();
    m_skeleton->setAnimation(0, name, loop);
}

void CCEnemy::update(float) { walkingStep(); }

void CCEnemy::setUpdatePhase(frameOrder::Phase phase) {
    m_updatePhase = phase;
    // The skeleton must already be set for this to have an effect. The enemy's own update is not
    // rescheduled here; the phase is only remembered for it.
    if (m_skeleton && phase == frameOrder::kPlacedObjects) m_skeleton->scheduleUpdate(frameOrder::kPlacedAnimations);
}

void CCEnemy::pauseEnemy() {
    pause();
    // The body runs its own actions, so it is paused and resumed along with the node.
    if (m_enemyBody) m_enemyBody->pause();
}

void CCEnemy::resumeEnemy() {
    resume();
    if (m_enemyBody) m_enemyBody->resume();
}

// --- activation and the walking step ---------------------------------------------------------

void CCEnemy::checkState() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero || m_enemyState == stateDead) return;
    // Signed on purpose of the tests below: an enemy to the left of the hero has a negative
    // distance and so counts as near.
    const float dx = position().x - hero->position().x;
    const float screenWidth = eng::Director::instance().visibleSize().width;
    if (m_enemyType == enemyBoss) {
        if (dx < kGenericBossWakeWidths * screenWidth) m_enemyState = stateActive;
        return;
    }
    if (dx < kWakeWidths * screenWidth) m_enemyState = stateActive;
    else if (m_enemyState != stateActive) m_enemyState = stateSleep;
}

void CCEnemy::walkingStep() {
    checkState();
    if (m_enemyState != stateActive) return;
    setPosition(position() + eng::Vec2(m_moveOffset, m_jumpOffset));
    // Walls come before the ground, so that the tile below is looked up at the corrected x.
    enemyCollistionH();
    enemyCollistionV();
}

// --- deaths ------------------------------------------------------------------------------------

void CCEnemy::setNonVisibleForKilledByHero() { setVisible(false); }

void CCEnemy::setNonVisibleForKilledByBullet() {
    m_enemyState = stateDead;
    setVisible(false);
}

eng::SpriteFrame* CCEnemy::deadFrame() const { return m_faceRight == 1 ? m_deadFrameRight : m_deadFrameLeft; }

void CCEnemy::showDeadFrame() {
    // Without a dead frame for the side it faces, the enemy keeps its current picture.
    if (eng::SpriteFrame* frame = deadFrame(); frame && m_enemyBody) m_enemyBody->setSpriteFrame(frame);
}

// --- helpers for the kinds ------------------------------------------------------------------------

void CCEnemy::makeBody(const char* picture, eng::Rect rect) {
    m_enemyBody = eng::Sprite::create(picture, rect);
    m_enemyBody->setAnchorPoint({0, 0});
    m_enemyBody->setPosition(0, 0);
    addChild(m_enemyBody);
    // m_bodySize must be set before this call. The anchor puts the position at the middle of the
    // feet, as the contact boxes and wall probes expect.
    setContentSize(m_bodySize);
    setAnchorPoint({0.5f, 0});
}

eng::SpriteFrame* CCEnemy::frameOf(const char* picture, eng::Rect rect) {
    return eng::SpriteFrame::create(eng::TextureCache::instance().addImage(picture), rect);
}

void CCEnemy::animateBodyForever(int animationType) {
    if (!m_enemyBody) return;
    // When the manager returns no animation for the type, the body stays still.
    if (eng::FiniteTimeAction* frames = AnimationManager::getInstance()->createAnimate(AnimationType(animationType)))
        m_enemyBody->runAction(eng::RepeatForever::create(frames));
}
