/*
 * Runs a cloud that jumps to the hero's x once he comes near, removes itself when it is far enough
 * past the place where it began to follow, and strikes while it is exactly over him. update
 * decides all this in that order, from the position read near its start. A strike swaps in the
 * dark picture, asks the map for the bolt and brings the normal picture back through a delayed
 * callback.
 */
#include "game/enemies/CCEnemyDarkCloud.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

constexpr const char* kNormalPicture = "cloud.png";
constexpr const char* kDarkPicture = "darkCloud.png";
constexpr float kFrameHeight = 24;   // px, every frame starts at y = 0

struct CloudStyle {
    float frameX, frameWidth;
    eng::Size body;
};
constexpr CloudStyle kStyles[] = {
    {114, 32, {32, 32}},
    {0, 48, {64, 32}},
    {49, 64, {32, 32}},
};

constexpr float kFollowReach = -30;    // px: it follows once hero x - cloud x is above this
constexpr float kDarkTime = 0.3f;      // s it stays dark after a strike

const CloudStyle& styleOf(int style) {
    // A style outside 0 to 2 falls back to the first, so -1 or 3 still builds a cloud.
    return style >= 0 && style < int(std::size(kStyles)) ? kStyles[style] : kStyles[0];
}

}  // namespace

CCEnemyDarkCloud* CCEnemyDarkCloud::create(float, int style) {
    auto* cloud = new CCEnemyDarkCloud(style);
    cloud->autorelease();
    return cloud;
}

CCEnemyDarkCloud::CCEnemyDarkCloud(int style) : m_style(style) {
    m_enemyType = enemyDarkCloud;
    const CloudStyle& look = styleOf(style);
    const eng::Rect frame{look.frameX, 0, look.frameWidth, kFrameHeight};
    m_bodySize = look.body;
    makeBody(kNormalPicture, frame);
    m_normalFrame = frameOf(kNormalPicture, frame);
    m_darkFrame = frameOf(kDarkPicture, frame);
}

void CCEnemyDarkCloud::launchEnemy() { scheduleUpdate(updatePhase()); }

void CCEnemyDarkCloud::update(float dt) {
    checkState();
    m_enemyPos = position();
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero) return;
    const float hx = hero->position().x;
    const float d = hx - m_enemyPos.x;
    // A cloud at x = 400 stays put for a hero at 370 (d = -30) and jumps to him at 371 (d = -29).
    // d is not measured again after the jump.
    if (d > kFollowReach && !m_following) {
        m_following = true;
        m_followStart = position();
        setPosition(hx, position().y);
    }
    // An x of 0 stands for not following yet.
    if (m_followStart.x != 0 && m_enemyPos.x - m_followStart.x > kGiveUpDistance) {
        // Dead before it leaves, so every list that still holds it skips it.
        setEnemyState(stateDead);
        stopAllActions();
        unscheduleAllCallbacks();
        removeFromParent(true);
        // Removal may free the cloud, so no member may be touched after it.
        return;
    }
    if (m_enemyState == stateActive && m_following && d == 0) {
        // The first strike comes at a timer of 0; adding dt below then holds off the next until
        // the interval has passed. The timer runs only while d is 0, so time spent away from the
        // hero does not count.
        if (m_strikeTimer > kStrikeInterval) {
            m_strikeTimer = 0;
            addLighting();
        } else if (m_strikeTimer == 0) {
            addLighting();
        }
        m_strikeTimer += dt;
    }
}

void CCEnemyDarkCloud::addLighting() {
    m_enemyBody->setSpriteFrame(m_darkFrame);
    if (CCGameMap* map = CCGameMap::getGameMap()) map->createNewBulletForBoss(m_enemyPos, enemyLighting, 1, 1, 0);
    runAction(eng::Sequence::create(eng::DelayTime::create(kDarkTime),
                                    eng::CallFunc::create([this] { reSetNormal(); })));
}

void CCEnemyDarkCloud::reSetNormal() { m_enemyBody->setSpriteFrame(m_normalFrame); }
