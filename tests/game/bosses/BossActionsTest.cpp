// The action selector's draw and the timing of each boss's attacks.
#include <gtest/gtest.h>

#include <cmath>

#include "BossFight.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/enemies/CCBossProjectile.h"
#include "game/enemies/CCEnemyBossWater.h"
#include "game/enemies/CCEnemyBossWaterFire2.h"
#include "game/enemies/CCSkeletonBoss.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class BossActions : public BossFight {};

// What a draw started, told apart by what each action does at once: a walk
// steps, a throw marks where its projectile will appear, a roll runs two
// timers and a breath one.
TEST_F(BossActions, TheSelectorWalksBreathesThrowsAndRollsThreeTwoThreeTwoInTen) {
    startBossLevel(3);
    int walks = 0, breaths = 0, throws = 0, rolls = 0;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        // Each round wipes what the last draw left behind, because the checks below recognise an
        // action by these very values.
        boss->stopAllActions();
        boss->m_actionReady = true;
        boss->setMoveOffset(0);
        boss->m_firePos = {0, 0};
        // The selector is called directly and no frame runs in between, so only an action's
        // immediate effects are visible.
        boss->randomActionSchedule(0.1f);
        ASSERT_FALSE(boss->m_actionReady) << "every action makes the boss busy";
        // The order of the checks counts: the number of running actions separates a roll from a
        // breath only once walks and throws are ruled out.
        if (boss->getMoveOffset() != 0) ++walks;
        else if (boss->m_firePos != eng::Vec2(0, 0)) ++throws;
        else if (boss->runningActionCount() == 2) ++rolls;
        else ++breaths;
    }
    // The margin is 80 of 2000 draws. For a share of 0.3 the standard deviation is about 20 draws,
    // so chance alone rarely leaves the band.
    EXPECT_NEAR(walks, kDraws * 0.3, kDraws * 0.04);
    EXPECT_NEAR(breaths, kDraws * 0.2, kDraws * 0.04);
    EXPECT_NEAR(throws, kDraws * 0.3, kDraws * 0.04);
    EXPECT_NEAR(rolls, kDraws * 0.2, kDraws * 0.04);
}

TEST_F(BossActions, ABusyBossDrawsNothingAndASecondStartKeepsOneSelector) {
    startBossLevel(2);
    // With the flag down, the selector may run for the whole second but must start neither a walk
    // nor an action.
    boss->m_actionReady = false;
    boss->randomAction();
    boss->randomAction();
    seconds(1);
    EXPECT_EQ(boss->getMoveOffset(), 0);
    EXPECT_EQ(boss->runningActionCount(), 0u);
}

TEST_F(BossActions, APausedLevelHoldsTheBossAndItsSkeletonAndAResumePicksAMove) {
    startBossLevel(2);
    map->pauseGameMap();
    // Taken after the pause, so any progress during the next 60 frames shows up as a difference.
    const float t = boss->m_skeleton->animationState().currentTrackTime();
    seconds(1);
    EXPECT_EQ(boss->m_skeleton->animationState().currentTrackTime(), t) << "the breath stops";
    map->resumeGameMap();
    // These 9 frames are longer than the 0.1 s step the selector is given in the first test.
    seconds(0.15f);
    EXPECT_FALSE(boss->m_actionReady) << "the selector drew a move";
}

TEST_F(BossActions, EveryActionEndsStandingSoABreathAfterAWalkStandsStill) {
    startBossLevel(2);
    // The view starts 840 px before the map's right end: an 800 px screen, with the last 40 px of
    // the map off screen.
    placeView(map->m_mapSize.width * 40 - 840);
    boss->walk();
    // The walk may go either way, so only its speed is compared.
    EXPECT_EQ(std::fabs(boss->getMoveOffset()), 3.5f);
    seconds(4.1f);
    EXPECT_TRUE(boss->m_actionReady);
    EXPECT_EQ(boss->getMoveOffset(), 0);
    // If the walk's offset survived its end, the breath would slide the boss away from this x.
    const float x = boss->position().x;
    boss->breathe();
    seconds(0.5f);
    EXPECT_EQ(boss->position().x, x);
}

TEST_F(BossActions, AWalkTurnsAtTheScreensLeftEdgeAndAShellRollStopsThere) {
    startBossLevel(3);
    const float left = map->m_mapSize.width * 40 - 840;   // the arena's view
    placeView(left);
    // The boss stands 80 px from the screen's left edge and faces it, so the walk meets the edge
    // within 0.3 s.
    boss->setPositionX(left + 80);
    placeHero({left + 600, 80});
    boss->m_facing = kBossFacingLeft;
    boss->walk();
    seconds(0.3f);
    EXPECT_GT(boss->getMoveOffset(), 0) << "turned right at the edge";
    EXPECT_EQ(boss->m_facing, kBossFacingRight);
    EXPECT_FALSE(boss->m_actionReady) << "and walks on";

    // Ends the walk by hand so that the roll starts from a standing boss.
    boss->stopAllActions();
    boss->setMoveOffset(0);
    boss->setPositionX(left + 400);
    // The hero is 300 px to the left while the boss faces right, so a roll to the left must take
    // its direction from the hero.
    placeHero({left + 100, 80});
    boss->m_facing = kBossFacingRight;
    boss->attackSpecial();
    // 0.79 s is 47 frames and the next 0.05 s adds 3. The roll begins between frames 47 and 50,
    // and 0.8 s is frame 48.
    seconds(0.79f);
    EXPECT_EQ(boss->getMoveOffset(), 0) << "still winding up";
    seconds(0.05f);
    EXPECT_EQ(boss->getMoveOffset(), -10.5f) << "rolls at the hero from 0.8 s";
    EXPECT_EQ(boss->m_skeleton->currentAnimation(), "gundong");
    seconds(1.0f);
    EXPECT_EQ(boss->getMoveOffset(), 0) << "stopped at the screen's edge";
    EXPECT_TRUE(boss->m_actionReady);
    EXPECT_EQ(boss->m_skeleton->currentAnimation(), "huxi");
}

TEST_F(BossActions, TheMaskChargesWhereTheHeroIsAfterItsWindUpNotWhereItFaced) {
    startBossLevel(2);
    const eng::Vec2 p = boss->position();
    placeView(p.x - 400);
    placeHero({p.x - 200, 80});
    boss->attackSpecial();
    EXPECT_EQ(boss->m_facing, kBossFacingLeft);
    placeHero({p.x + 150, 80});   // the hero jumps over it meanwhile
    // 1.95 s is 117 frames and the next 0.1 s brings it to 123, so the charge must begin around 2
    // s. The hero is by then 150 px to the right, hence the positive offset with an unchanged
    // facing.
    seconds(1.95f);
    EXPECT_EQ(boss->getMoveOffset(), 0);
    seconds(0.1f);
    EXPECT_EQ(boss->getMoveOffset(), 5.5f) << "charges backwards";
    EXPECT_EQ(boss->m_facing, kBossFacingLeft);
}

TEST_F(BossActions, AChargeTheScreensEdgeDoesNotStopEndsAtTheArenasWallAndTheBossWalksOffAgain) {
    startBossLevel(2);
    const float left = map->m_mapSize.width * 40 - 840;
    placeView(left);
    boss->setPositionX(left + 600);
    placeHero({left + 400, 80});
    boss->attackSpecial();           // faces the hero, on its left
    placeHero({left + 780, 300});    // who is on its right by the charge
    seconds(2.5f);
    EXPECT_EQ(boss->getMoveOffset(), 0) << "stopped by the wall";
    EXPECT_TRUE(boss->m_actionReady);
    const float atWall = boss->position().x;
    EXPECT_GT(atWall + 39, left + 800) << "past the screen's edge, at the wall just off screen";
    boss->walk();
    seconds(1.0f);
    EXPECT_LT(boss->position().x, atWall - 150) << "walks away from the wall";
}

TEST_F(BossActions, CaveAndTreeSendOneOrTwoMinionsSixTenthsApart) {
    // Both bosses run in one test, which is why each pass ends by shutting the director down
    // before the next level is built.
    for (int number : {5, 1}) {
        SCOPED_TRACE(number);
        startBossLevel(number);
        placeView(boss->position().x - 600);
        placeHero({boss->position().x - 300, 80});
        bool sawTwo = false, sawOne = false;
        // Whether one or two minions come varies by round; six rounds give both outcomes room to
        // turn up, as the check after the loop demands.
        for (int round = 0; round < 6; ++round) {
            // Minions from earlier rounds may still be alive, so the counts are taken relative to
            // this number.
            const int before = live(enemyBossChild);
            boss->m_actionReady = true;
            boss->attackSpecial();
            EXPECT_EQ(boss->m_facing, kBossFacingLeft) << "turned to the hero";
            step(2);
            EXPECT_EQ(live(enemyBossChild), before + 1) << "the first at once";
            // 0.6 s is 36 frames. The checks fall on frames 32 and 40, on either side of it, and
            // with two minions on 70 and 78, around the 72 frames of 1.2 s.
            step(30);
            EXPECT_EQ(live(enemyBossChild), before + 1);
            EXPECT_FALSE(boss->m_actionReady);
            step(8);
            const bool two = live(enemyBossChild) == before + 2;
            EXPECT_EQ(boss->m_actionReady, !two) << "ready after 0.6 s with one";
            if (two) {
                step(30);
                EXPECT_FALSE(boss->m_actionReady);
                step(8);
                EXPECT_TRUE(boss->m_actionReady) << "ready after 1.2 s with two";
            }
            (two ? sawTwo : sawOne) = true;
        }
        EXPECT_TRUE(sawOne && sawTwo);
        eng::Director::instance().shutdown();
    }
}

TEST_F(BossActions, TheWaterBossesFlagFollowsForTwoAndAHalfSecondsThenTheLightStrikesThere) {
    startBossLevel(4);
    // The strike marker belongs to the water boss, and the fixture's pointer has only the general
    // boss type.
    auto* water = dynamic_cast<CCEnemyBossWater*>(boss);
    ASSERT_NE(water, nullptr);
    const float x = water->position().x;
    placeView(x - 600);
    placeHero({x - 400, 80});
    water->attackSpecial();
    ASSERT_NE(water->m_strikeMarker, nullptr);
    step(60);
    placeHero({x - 300, 80});
    // 60 + 85 is frame 145, just short of the 150 frames of 2.5 s, so the flag has to be at the
    // hero's new place.
    step(85);   // 2.4 s
    EXPECT_EQ(water->m_strikeMarker->position(), eng::Vec2(x - 300, 80)) << "follows the hero";
    step(10);   // 2.6 s
    placeHero({x - 250, 80});
    step(5);
    EXPECT_EQ(water->m_strikeMarker->position(), eng::Vec2(x - 300, 80)) << "stays once fixed";

    // Moves the hero sideways and up to tell two sources apart: the light's x comes from the fixed
    // flag, its drop from the hero's present height, 480 - 120 + 10 = 370.
    placeHero({x - 200, 120});
    step(25);   // 3.1 s: the light fell from the top of the screen
    auto* falling = dynamic_cast<CCEnemyBossWaterFire2*>(lastOfType(enemyBossWaterFire2));
    ASSERT_NE(falling, nullptr);
    EXPECT_FLOAT_EQ(falling->getEnemyPos().x, x - 300);
    EXPECT_FLOAT_EQ(falling->m_dropDistance, 480 - 120 + 10);
    step(60);   // 4.1 s: the ground light at the flag
    const CCEnemy* ground = lastOfType(enemyBossWaterFire1);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getEnemyPos(), eng::Vec2(x - 300, 70)) << "10 px below the feet it marked";
    EXPECT_FALSE(water->m_actionReady);
    step(80);   // 5.43 s
    // The flag outlasts both lights. It is still there at frame 325 and gone by frame 335, when
    // the boss is ready again.
    EXPECT_NE(water->m_strikeMarker, nullptr);
    step(10);   // 5.6 s
    EXPECT_EQ(water->m_strikeMarker, nullptr);
    EXPECT_TRUE(water->m_actionReady);
}

}  // namespace
