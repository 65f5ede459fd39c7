// The generic boss of Level 8: asleep until the hero comes within two and a
// half screens, then pacing, hopping and throwing on its own count; bullets
// leave it unharmed; the bridge under it falls once the hero is past.
#include <gtest/gtest.h>

#include <algorithm>

#include "BossFight.h"
#include "engine/director/Director.h"
#include "engine/tilemap/TileMapLayer.h"
#include "game/enemies/CCEnemyBoss.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// Steers the boss of level 8 by moving the hero, because the hero's place decides both when the
// boss wakes and when its bridge drops. SetUp starts the level and keeps a plain pointer to the
// boss that the map holds; a boss of another class gives null and stops the test before its body
// runs. The tests then place the hero, step a counted number of frames, and read state, position,
// projectiles or map cells.
class GenericBoss : public BossFight {
protected:
    void SetUp() override {
        BossFight::SetUp();
        startLevel(1, 8);
        generic = dynamic_cast<CCEnemyBoss*>(map->m_genericBoss.get());
        ASSERT_NE(generic, nullptr);
    }
    CCEnemyBoss* generic = nullptr;
};

TEST_F(GenericBoss, AsleepFarAheadThenHopsAtOnceAndThrowsOnItsHundredthActiveFrame) {
    const eng::Vec2 start = generic->position();
    const float reach = 2.5f * eng::Director::instance().visibleSize().width;
    // The reach is measured from the boss's start. With a view 800 wide it would be 2000, so the
    // hero first stands 2001 away and later 1990 away.
    placeHero({start.x - reach - 1, 80});   // 2.5 screens and a pixel away
    step(30);
    EXPECT_EQ(generic->getEnemyState(), stateSleep);
    EXPECT_EQ(generic->position(), start);
    EXPECT_EQ(generic->m_frameCount, 0u);

    placeHero({start.x - reach + 10, 80});
    step(1);
    EXPECT_EQ(generic->getEnemyState(), stateActive);
    EXPECT_FLOAT_EQ(generic->position().x, start.x - 0.8f) << "walking left";
    EXPECT_EQ(live(enemyBossFire), 0);
    // The waking step already counted as active frame 1, so these 98 end at frame 99 with nothing
    // thrown, and the next single step is the 100th.
    step(98);
    EXPECT_EQ(live(enemyBossFire), 0);
    step(1);
    ASSERT_EQ(live(enemyBossFire), 1) << "the first fireball on the 100th active frame";
    const CCEnemy* fire = lastOfType(enemyBossFire);
    const float x = fire->position().x;
    step(10);
    EXPECT_FLOAT_EQ(fire->position().x, x - 30) << "flies left at 3 px a frame";
}

TEST_F(GenericBoss, ItTurnsAtTheEndsOfItsPatrol) {
    const float home = generic->getEnemyPos().x;
    placeHero({home - 1000, 80});
    float lowest = home, highest = home;
    // Twenty seconds is 1200 frames. At 0.8 px a frame that is up to 960 px of walking, ample for
    // the 404 px round trip between the two ends.
    for (int i = 0; i < 60 * 20; ++i) {
        step(1);
        lowest = std::min(lowest, generic->position().x);
        highest = std::max(highest, generic->position().x);
    }
    // The 39 is half the body's width: the edges reach 140 px from home while the centre turns at
    // 101 px.
    EXPECT_NEAR(lowest - 39, home - 140, 1) << "its left edge reaches the left end";
    EXPECT_NEAR(highest + 39, home + 140, 1);
}

TEST_F(GenericBoss, BulletsLeaveItUnharmed) {
    placeHero({generic->position().x - 1000, 80});
    step(1);
    for (int i = 0; i < 10; ++i) generic->forKilledByBullet();
    step(1);
    EXPECT_EQ(generic->getEnemyState(), stateActive);
    EXPECT_TRUE(generic->isVisible());
}

TEST_F(GenericBoss, TheBridgeFallsFarEndFirstOnceTheHeroPassesTheFlagPointAndOnlyOnce) {
    const eng::Vec2 bridge = map->m_bridgeStart;
    auto cell = [&](int i) { return map->m_landLayer->tileGidAt(int(bridge.x) + i, int(bridge.y)); };
    placeHero({map->m_flagPoint.x - 1, 120});
    step(5);
    EXPECT_FALSE(map->m_bridgeFallen);
    placeHero({map->m_flagPoint.x, 120});
    step(1);
    EXPECT_TRUE(map->m_bridgeFallen);
    // Six frames are the 0.1 s wait, 30 the 0.5 s fall, and one is to spare. Cell 19 must be empty
    // while cell 0 still stands, which proves the order.
    step(6 + 30 + 1);   // the far cell: 0.1 s, then a 0.5 s fall
    EXPECT_EQ(cell(19), 0u);
    EXPECT_NE(cell(0), 0u);
    step(120);
    // Tile id 0 is an empty cell, so all 20 cells of the bridge must be gone by now.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(cell(i), 0u) << i;
    step(240);
    EXPECT_EQ(generic->getEnemyState(), stateDead) << "it fell with the bridge";
}

}  // namespace
