// Boss projectiles and minions: how long each lives, where it hurts, what
// takes it out of the level; and the minions' walk and deaths.
#include <gtest/gtest.h>

#include <cmath>

#include "BossFight.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/enemies/CCBossProjectile.h"
#include "game/enemies/CCEnemyBossChild.h"
#include "game/enemies/CCSkeletonBoss.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// Makes boss projectiles through the map's own factory, with no boss throwing them, and checks
// their lifetime, flight and contact with the hero; a second fixture does the same for minions. A
// test starts a boss level, sets the view and the hero, creates its object, then steps frames and
// compares positions worked out from speed and time. The view comes before the objects because
// some of them end or turn at its edges, and the hero is parked away from the action until a
// contact is wanted.
class Projectiles : public BossFight {
protected:
    // The cast gives null if the factory makes nothing or an object of another class. That is
    // recorded as a failure but does not stop the caller.
    CCBossProjectile* make(EnemyType type, eng::Vec2 at, int variant = 1, float drop = 0) {
        auto* p = dynamic_cast<CCBossProjectile*>(
            map->createNewBulletForBoss(at, type, kBossFacingLeft, variant, drop));
        EXPECT_NE(p, nullptr) << "type " << type;
        return p;
    }
    // The view over the arena, the hero out of the way at its left end.
    void arena() {
        // Tiles are 40 px wide, so the view starts 840 px, or 21 tiles, before the map's right
        // end. Later positions are offsets from this edge.
        left = map->m_mapSize.width * 40 - 840;
        placeView(left);
        placeHero({left + 40, 80});
    }
    float left = 0;
};

TEST_F(Projectiles, TimedOnesAreTakenOutOfTheLevelDeadWhenTheirTimeEnds) {
    startBossLevel(4);
    arena();
    struct Case {
        EnemyType type;
        int variant;
        int lastFrame;   // frames alive
    };
    const Case cases[] = {
        {enemyBossCaveFire, 1, 30},     // 0.5 s
        {enemyBossWaterFire, 2, 105},   // the splash, 1.75 s
        {enemyBossWaterFire1, 1, 90},   // the ground light, 1.5 s
        {enemyBossWaterFire2, 1, 60},   // the falling light, 1.0 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The counted pointer keeps the projectile alive after the level and the enemy list let go
        // of it, so its state can still be read.
        const eng::Ptr<CCBossProjectile> p = make(c.type, {left + 400, 300}, c.variant, 100);
        // The end is bracketed instead of hit exactly: a flame of 30 frames must be alive after 28
        // and gone after 31.
        step(c.lastFrame - 2);
        EXPECT_EQ(p->getEnemyState(), stateActive);
        EXPECT_NE(p->parent(), nullptr);
        step(3);
        EXPECT_EQ(p->getEnemyState(), stateDead) << "marked dead as it leaves";
        EXPECT_EQ(p->parent(), nullptr);
        // The hero is put right on the spot, so the lack of contact comes from the projectile
        // being dead and not from distance.
        placeHero(p->position());
        EXPECT_EQ(p->checkCollisionWithHero(), contactNone) << "and hurts no one where it vanished";
        map->purgeDeadEnemies();
        for (const auto& enemy : map->m_enemies) EXPECT_NE(enemy.get(), p.get()) << "the purge drops it";
        // Out of the way again, so that the next case's projectile does not start with the hero
        // beside it.
        placeHero({left + 40, 80});
    }
}

TEST_F(Projectiles, TheCaveFlameTravelsExactly140PixelsAndTheFallingLightStopsTenBelowTheFeet) {
    startBossLevel(5);
    arena();
    CCBossProjectile* flame = make(enemyBossCaveFire, {left + 400, 80});
    // One frame more than the flame's 30, so the whole 140 px has been covered.
    step(31);
    EXPECT_FLOAT_EQ(flame->position().x, left + 400 - 140);
    // The last argument is the distance to fall: 480 - 80 + 10 = 410, which takes the light from
    // 480 down to 70, ten below feet standing at 80.
    CCBossProjectile* light = make(enemyBossWaterFire2, {left + 300, 480}, 1, 480 - 80 + 10);
    // 0.2 s is 12 frames, and one is to spare. The 30 frames after it still end inside the light's
    // life of 60.
    step(13);
    EXPECT_FLOAT_EQ(light->position().y, 70) << "down in 0.2 s";
    step(30);
    EXPECT_FLOAT_EQ(light->position().y, 70) << "and stays";
}

TEST_F(Projectiles, ThrownOnesHangUntilLetGoThenFlyAndGoOffScreen) {
    startBossLevel(3);
    arena();
    struct Case {
        EnemyType type;
        float step;   // px per frame, facing left
    };
    for (const Case& c : {Case{enemyBossTortoiseFire, -4.5f}, Case{enemyBossMaskFire, -4.5f},
                          Case{enemyBossWaterFire, -3.5f}}) {
        SCOPED_TRACE(c.type);
        const eng::Ptr<CCBossProjectile> p = make(c.type, {left + 400, 140});
        // Nothing has released it yet, so 18 frames must leave it exactly where it was made. The
        // flight begins with startScheduleUpdate().
        step(18);
        EXPECT_FLOAT_EQ(p->position().x, left + 400) << "hangs";
        p->startScheduleUpdate();
        step(10);
        EXPECT_FLOAT_EQ(p->position().x, left + 400 + 10 * c.step);
        // Enough frames to cross the 400 px to the left edge and go beyond it. At 4.5 px a frame
        // this is 88 + 10 = 98 frames, or 441 px on top of the 45 already flown; at 3.5 it is 124
        // frames, or 434 px on top of 35.
        step(int(400 / -c.step) + 10);
        EXPECT_EQ(p->getEnemyState(), stateDead) << "gone off the left edge";
        EXPECT_EQ(p->parent(), nullptr);
    }
    const eng::Ptr<CCBossProjectile> brambles = make(enemyBossTreeFire, {left + 400, 80});
    step(10);
    // No release call was made for this one: ten frames at 3 px a frame have moved it 30 px
    // already.
    EXPECT_FLOAT_EQ(brambles->position().x, left + 400 - 30) << "brambles roll from the start";
}

TEST_F(Projectiles, EachHurtsInsideItsContactBoxAndNotBeyond) {
    startBossLevel(4);
    arena();
    // The hero's box is 42 x 75, shrunk by 2: hx - 19 .. hx + 19, hy + 2 .. hy + 73.
    struct Case {
        EnemyType type;
        float boxRight;   // right edge of the contact box from the projectile's x
        float boxLeft;
    };
    const Case cases[] = {
        {enemyBossTortoiseFire, 14 - 2, -14 + 2},   // 28 wide: x - 12 .. x + 12
        {enemyBossCaveFire, 30, -30 + 10},          // 60 wide: x - 20 .. x + 30
        {enemyBossTreeFire, 34 - 23, -34 + 2},      // 68 wide: x - 32 .. x + 11
        {enemyBossWaterFire1, 16, -16 + 2},         // 32 wide: x - 14 .. x + 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CCBossProjectile* p = make(c.type, {left + 400, 80});
        const float x = p->position().x;
        // The hero's box reaches 19 px to either side, so the two boxes just touch when the
        // centres are boxRight + 19 apart. For the first case that is 12 + 19 = 31, which must
        // hurt, while 31.5 must not. Touching edges therefore count as contact.
        placeHero({x + c.boxRight + 19, 80});
        EXPECT_EQ(p->checkCollisionWithHero(), contactHurt) << "touching the right edge";
        placeHero({x + c.boxRight + 19.5f, 80});
        EXPECT_EQ(p->checkCollisionWithHero(), contactNone);
        placeHero({x + c.boxLeft - 19, 80});
        EXPECT_EQ(p->checkCollisionWithHero(), contactHurt) << "touching the left edge";
        placeHero({x + c.boxLeft - 19.5f, 80});
        EXPECT_EQ(p->checkCollisionWithHero(), contactNone);
        p->removeCallBack(p);
    }
}

TEST_F(Projectiles, TheFactoryListsPlacesAndLaunchesEachKindAndMakesNothingElse) {
    startBossLevel(4);
    arena();
    for (EnemyType type : {enemyMushroom, enemyBossFire, enemyBossTortoiseFire, enemyBossWaterFire, enemyBossWaterFire1,
                           enemyBossWaterFire2, enemyBossCaveFire, enemyBossTreeFire, enemyBossMaskFire}) {
        SCOPED_TRACE(type);
        // Taken anew for each type, because what the loop made before stays in the list.
        const std::size_t listed = map->m_enemies.size();
        CCEnemy* made = map->createNewBulletForBoss({left + 400, 200}, type, kBossFacingLeft, 1, 50);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getEnemyType(), type);
        EXPECT_EQ(map->m_enemies.size(), listed + 1);
        EXPECT_EQ(map->m_enemies.back().get(), made);
        EXPECT_EQ(made->parent(), map);
        EXPECT_EQ(made->getEnemyPos(), eng::Vec2(left + 400, 200));
    }
    const std::size_t listed = map->m_enemies.size();
    // Types the factory does not make must give null and leave the list as long as it was, so a
    // refused request adds no empty entry.
    for (EnemyType type : {enemyFlower, enemyBossTortoise, enemyBossChild})
        EXPECT_EQ(map->createNewBulletForBoss({left + 400, 200}, type, 1, 1, 0), nullptr) << type;
    EXPECT_EQ(map->m_enemies.size(), listed);
}

// Adds nothing to BossFight; it gives the minion tests a suite name of their own.
class Minions : public BossFight {};

TEST_F(Minions, AMinionWalksTheWayItWasSentAndTurnsAtTheScreensEdges) {
    startBossLevel(1);
    const float left = map->m_mapSize.width * 40 - 840;
    placeView(left);
    placeHero({left + 700, 300});
    map->randomShowEnemy(2, {left + 100, 80}, kBossFacingLeft);
    // The map keeps the minion just sent out in m_bossChild, so it has to be read before another
    // one is requested.
    auto* sapling = dynamic_cast<CCEnemyBossChild*>(map->m_bossChild.get());
    ASSERT_NE(sapling, nullptr);
    EXPECT_FLOAT_EQ(sapling->getBodySize().width, 33);
    EXPECT_NEAR(sapling->m_skeleton->skeletonBounds().size.height, 36.5f, 6) << "drawn at half its size";
    step(10);
    EXPECT_FLOAT_EQ(sapling->position().x, left + 100 - 15) << "1.5 px a frame";
    // With the ten before, 70 frames at 1.5 px would carry it 105 px, past the edge 100 px away,
    // so it must have turned by now.
    step(60);
    EXPECT_GT(sapling->getMoveOffset(), 0) << "turned at the left edge";
    // The skeleton is mirrored by a negative scale when the minion walks right.
    EXPECT_FLOAT_EQ(sapling->m_skeleton->scaleX(), -1);
}

TEST_F(Minions, AStompedMinionIsSquashedThenHiddenAndAShotOneFliesTheWayTheHeroFaces) {
    startBossLevel(5);
    const float left = map->m_mapSize.width * 40 - 840;
    placeView(left);
    placeHero({left + 700, 300});
    map->randomShowEnemy(1, {left + 400, 80}, kBossFacingLeft);
    // Holding a counted pointer matters here, since the second request below puts another minion
    // in m_bossChild.
    const eng::Ptr<CCEnemy> stomped = map->m_bossChild;
    // The state and the squashed height must change within the call itself, before any frame is
    // stepped.
    stomped->forKilledByHero();
    EXPECT_EQ(stomped->getEnemyState(), stateDead);
    EXPECT_FLOAT_EQ(stomped->m_skeleton->scaleY(), 0.3f);
    // The 1.0 s is 60 frames, bracketed by checks after 55 and 65.
    step(55);
    EXPECT_TRUE(stomped->isVisible());
    step(10);
    EXPECT_FALSE(stomped->isVisible()) << "hidden after 1.0 s";

    map->randomShowEnemy(1, {left + 400, 80}, kBossFacingLeft);
    const eng::Ptr<CCEnemy> shot = map->m_bossChild;
    // A face of 0 is left here, so the shot minion must end at a smaller x: two widths of 22.2 px
    // make 44.4 px.
    hero->m_face = 0;
    shot->forKilledByBullet();
    EXPECT_EQ(shot->getEnemyState(), stateDead);
    step(20);
    EXPECT_NEAR(shot->position().x, left + 400 - 2 * 22.2f, 0.01f) << "two body widths to the hero's left";
    EXPECT_FALSE(shot->isVisible());
}

}  // namespace
