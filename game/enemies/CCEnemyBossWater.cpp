/*
 * Runs the octopus's light strike as a set of timers on top of the shared boss code. attackLight
 * clears m_actionReady, puts up the flag and sets the later steps, all counted from the same
 * moment: splash at 1.2 s, flag fixed at 2.5 s, falling light at 3.0 s, ground light at 4.0 s, end
 * at 5.5 s. The steps pass positions through m_firePos and m_strikeTarget, so their order matters.
 * initAttackLightCallBack makes a living boss ready again.
 */
#include "game/enemies/CCEnemyBossWater.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

const SkeletonBossLook kLook{
    .type = enemyBossWater,
    .json = "spine/haiguai.json",
    .atlas = "spine/haiguai.atlas",
    .body = {90, 86},
    .walkAnimation = "walk",
    .mixes = {
        {.from = "huxi", .to = "dazhao2", .seconds = 0.2f},
        {.from = "dazhao2", .to = "huxi", .seconds = 0.4f},
        {.from = "huxi", .to = "walk", .seconds = 0.2f},
        {.from = "walk", .to = "huxi", .seconds = 0.4f},
        {.from = "huxi", .to = "dazhao", .seconds = 0.2f},
        {.from = "dazhao", .to = "huxi", .seconds = 0.4f},
    },
    .deathAnimation = "die",
    .logsHits = true,
    .breathesWhenDone = true,
};

const BossFireAttack kFire{
    .turnsToHero = true,
    .animation = "dazhao",
    .animationAt = 0.2f,
    .projectileAt = 0.9f,
    .ahead = 1.25f,
    .aheadByFacing = true,
    .up = -0.125f,
    .projectile = enemyBossWaterFire,
    .releaseAfter = 0.2f,
    .releasesProjectile = true,
};

// The light strike, timed from the attack's start (s).
constexpr const char* kMarkerFrame = "heroFlag.png";
constexpr int kMarkerZ = 7;
constexpr float kMarkerFollowTime = 2.5f;
// Must stay before kMarkerFollowTime: the splash writes m_firePos too, and between 2.5 s and 3.0 s
// it would move the spot where the falling light starts.
constexpr float kSplashAt = 1.2f;
constexpr float kFallingLightAt = 3.0f;
constexpr float kGroundLightAt = 4.0f;
constexpr float kStrikeEnd = 5.5f;
constexpr float kStrikeBelowFeet = 10;   // px under the hero's feet
constexpr float kSplashAhead = 0.3f;     // body widths
constexpr float kSplashUp = 1.1f;        // body heights
constexpr int kSplash = 0, kGroundLight = 1, kFallingLight = 2;
constexpr int kSplashVariant = 2, kLightVariant = 1;

}  // namespace

CCEnemyBossWater::CCEnemyBossWater() : CCSkeletonBoss(kLook, kFire) {}

void CCEnemyBossWater::update(float dt) {
    CCSkeletonBoss::update(dt);
    const CCHero* hero = CCHero::getHeroInstance();
    if (m_strikeMarker && !m_markerFixed && hero) m_strikeMarker->setPosition(hero->position());
}

void CCEnemyBossWater::attackSpecial() { attackLight(); }

void CCEnemyBossWater::attackLight() {
    m_actionReady = false;
    // Cleared for each strike, or the flag of a second one would not follow the hero.
    m_markerFixed = false;
    turnTowardsHero();
    m_skeleton->addAnimation(0, "dazhao2", false);
    m_skeleton->addAnimation(0, "juzhu", true);
    m_strikeMarker = eng::Sprite::createWithSpriteFrameName(kMarkerFrame);
    if (m_strikeMarker) {
        if (const CCHero* hero = CCHero::getHeroInstance()) m_strikeMarker->setPosition(hero->position());
        if (parent()) parent()->addChild(m_strikeMarker, kMarkerZ);
        // The marker's own timer ends the attack; it keeps the boss alive meanwhile.
        eng::Ptr<CCEnemyBossWater> self(this);
        m_strikeMarker->runAction(eng::Sequence::create(
            eng::DelayTime::create(kStrikeEnd), eng::CallFunc::create([self] { self->initAttackLightCallBack(); })));
    } else {
        // Without a flag the attack still has to end, since nothing else here sets m_actionReady
        // again.
        after(kStrikeEnd, [this] { initAttackLightCallBack(); });
    }
    after(kMarkerFollowTime, [this] { moveLightFlag(); });
    after(kSplashAt, [this] { addLightCallBack(kSplash); });
    after(kFallingLightAt, [this] { addLightCallBack(kFallingLight); });
    after(kGroundLightAt, [this] { addLightCallBack(kGroundLight); });
}

void CCEnemyBossWater::moveLightFlag() {
    m_markerFixed = true;
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero) return;
    const eng::Vec2 h = hero->position();
    // The light starts at the top of the screen above the hero and the strike aims 10 px under his
    // feet; neither point follows him if he moves on.
    m_firePos = {h.x, eng::Director::instance().visibleSize().height};
    m_strikeTarget = {h.x, h.y - kStrikeBelowFeet};
}

void CCEnemyBossWater::addLightCallBack(int which) {
    CCGameMap* map = CCGameMap::getGameMap();
    const CCHero* hero = CCHero::getHeroInstance();
    if (!map || !hero) return;
    if (which == kSplash) {
        const eng::Vec2 p = position();
        const float side = m_facing == kBossFacingRight ? 1.0f : -1.0f;
        // With a content size of 90 by 86 the splash sits 27 px ahead and 94.6 px up.
        m_firePos = {p.x + side * contentSize().width * kSplashAhead, p.y + contentSize().height * kSplashUp};
        map->createNewBulletForBoss(m_firePos, enemyBossWaterFire, m_facing, kSplashVariant, 0);
    } else if (which == kFallingLight) {
        const float screenHeight = eng::Director::instance().visibleSize().height;
        // On a 320 px high screen a hero at y = 100 gives a drop of 230 px, ending at y = 90,
        // which is the height of m_strikeTarget if his y has not changed since the flag stopped.
        map->createNewBulletForBoss(m_firePos, enemyBossWaterFire2, m_facing, kLightVariant,
                                    screenHeight - hero->position().y + kStrikeBelowFeet);
    } else {
        m_firePos = m_strikeTarget;
        map->createNewBulletForBoss(m_firePos, enemyBossWaterFire1, m_facing, kLightVariant, 0);
    }
}

// The end of the strike; a boss that died meanwhile only loses its marker.
void CCEnemyBossWater::initAttackLightCallBack() {
    if (m_strikeMarker) m_strikeMarker->removeFromParent(true);
    // The flag's action holds the boss and the boss holds the flag; letting go here breaks that
    // ring.
    m_strikeMarker = nullptr;
    // A dead boss must not become ready again or have its death animation replaced by the loop
    // below.
    if (isDead()) return;
    m_actionReady = true;
    playLooping("huxi");
}
