// The cannon and its shells, the dark cloud and its bolts: their timers, the
// clouds' chase of the hero, and the cloud that gives up.
#include <algorithm>

#include "EnemyLevel.h"
#include "game/enemies/CCEnemyBattery.h"
#include "game/enemies/CCEnemyBatteryBullet.h"
#include "game/enemies/CCEnemyDarkCloud.h"
#include "game/enemies/CCEnemyLighting.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// Runs hazards that act on timers, and reads the results from the map's enemy list: a shell or
// bolt shows up as a higher count of its type. Frames are counted at 60 a second, and the step
// counts within a test add up to land just before and just after an expected event. The cloud
// tests build on the same fixture and add a recorder that turns rises in the bolt count into
// strike frames. Contacts are asked for directly, so a test can freeze a hazard and probe its box
// pixel by pixel.
constexpr int kFramesPerSecond = 60;

class TimedHazards : public EnemyLevel {
protected:
    void SetUp() override {
        EnemyLevel::SetUp();
        startOn(flatGround());
        hero->setSafeTime(true);   // contacts are asked for, never acted on
    }
    // Counts what is in the list without looking at its state, so a hazard leaves the count when
    // it is purged from the list.
    int countOf(EnemyType type) const {
        const auto& enemies = map()->m_enemies;
        return int(std::count_if(enemies.begin(), enemies.end(),
                                 [type](const auto& e) { return e->getEnemyType() == type; }));
    }
    // Walks the list from its end, which relies on new enemies being appended. The cast is
    // unchecked, so T must be the class that goes with `type`. The result is null when there is
    // none and is owned by the list, so it is good only while the list holds it.
    template <class T>
    T* newest(EnemyType type) const {
        const auto& enemies = map()->m_enemies;
        for (auto it = enemies.rbegin(); it != enemies.rend(); ++it)
            if ((*it)->getEnemyType() == type) return static_cast<T*>(it->get());
        return nullptr;
    }
};

TEST_F(TimedHazards, TheCannonFiresAtOnceThenEverySevenSecondsEvenBehindTheHero) {
    auto* cannon = place(CCEnemyBattery::create(3, 0), {500, 80});
    step();
    ASSERT_EQ(countOf(enemyBatteryBullet), 1) << "the first shell leaves as soon as the cannon wakes";
    auto* shell = newest<CCEnemyBatteryBullet>(enemyBatteryBullet);
    EXPECT_EQ(shell->getEnemyPos(), eng::Vec2(460, 110)) << "from its left edge, 30 px above its base";
    const float x = shell->position().x;
    step(10);
    EXPECT_FLOAT_EQ(shell->position().x, x - 35) << "3.5 px a frame to the left";

    hero->setPosition(900, 80);   // the cannon is now behind the hero
    // 7 s are 420 frames. The first shell left in frame 1, and 1 + 10 + 408 = 419 frames have now
    // run, just short of the second shot in frame 421; the three steps below go past it.
    step(int(CCEnemyBattery::kFireInterval * kFramesPerSecond) - 12);
    EXPECT_EQ(countOf(enemyBatteryBullet), 1);
    step(3);
    // Two in the list means that the first shell is still there, although it has flown nearly
    // 1,500 px to the left by now.
    EXPECT_EQ(countOf(enemyBatteryBullet), 2) << "the next one 7 s later";
    EXPECT_LT(newest<CCEnemyBatteryBullet>(enemyBatteryBullet)->position().x, 460) << "flying away from the hero";
    EXPECT_EQ(cannon->checkCollisionWithHero(), contactNone);
}

TEST_F(TimedHazards, AShellHurtsThroughItsShrunkBody) {
    auto* shell = place(CCEnemyBatteryBullet::create(0), {300, 80});
    // Without its update the shell stays at x = 300, which the sums below count on.
    shell->unscheduleUpdate();
    const float hw = hero->contentSize().width;
    // Contact starts 4 px closer than the two half widths would give, at 300 + 27.5 - 4 = 323.5
    // plus half the hero's width. This case stands 1 px outside that limit, the next 1 px inside.
    hero->setPosition(300 + 27.5f - 2 + hw / 2 - 2 + 1, 80);
    EXPECT_EQ(shell->checkCollisionWithHero(), contactNone);
    hero->setPosition(300 + 27.5f - 2 + hw / 2 - 2 - 1, 80);
    EXPECT_EQ(shell->checkCollisionWithHero(), contactHurt);
}

TEST_F(TimedHazards, ABoltFallsThroughTheGroundToTheBottomAndDies) {
    auto* bolt = place(CCEnemyLighting::create(), {300, 200});
    // 50 frames at 2 px take it from 200 to 100.
    step(50);
    EXPECT_FLOAT_EQ(bolt->position().y, 100) << "2 px a frame, through the ground at 80";
    hero->setPosition(300, 60);
    // No frame runs between moving the hero into the ground and asking, so he is still exactly
    // there. He is moved out again before time goes on.
    EXPECT_EQ(bolt->checkCollisionWithHero(), contactHurt) << "it hurts inside the ground too";
    hero->setPosition(100, 80);
    // The remaining 100 px take 50 frames, so 60 are enough to reach the bottom.
    step(60);
    EXPECT_EQ(bolt->getEnemyState(), stateDead);
    EXPECT_LE(bolt->position().y, 2);
    step();
    EXPECT_EQ(countOf(enemyLighting), 0) << "purged from the list";
}

class DarkClouds : public TimedHazards {
protected:
    CCEnemyDarkCloud* cloudAbove(float x) {
        auto* cloud = place(CCEnemyDarkCloud::create(0, 1), {x, 300});
        // One frame wakes the cloud, so callers can already ask whether it follows the hero.
        step();
        return cloud;
    }
    // Frames in which a bolt appears, over `frames` frames.
    std::vector<int> strikesOver(int frames) {
        std::vector<int> at;
        // Bolts already falling are not strikes of this run. The count is taken over after every
        // frame, also when it drops, so that a new bolt after an old one has died still shows as a
        // rise. Frames are numbered from 1, counted from the call.
        int bolts = countOf(enemyLighting);
        for (int i = 1; i <= frames; ++i) {
            step();
            const int now = countOf(enemyLighting);
            if (now > bolts) at.push_back(i);
            bolts = now;
        }
        return at;
    }
};

TEST_F(DarkClouds, AHeroStandingStillIsStruckAtOnceThenEveryOneAndAHalfSeconds) {
    auto* cloud = cloudAbove(120);
    ASSERT_TRUE(cloud->isFollowing()) << "the hero is less than 30 px left of it";
    // 240 frames hold three strikes even in the slowest case allowed below: 30 + 92 + 92 = 214.
    const std::vector<int> strikes = strikesOver(4 * kFramesPerSecond);
    ASSERT_GE(strikes.size(), 3u);
    EXPECT_LE(strikes[0], 30) << "it glides over him in 0.4 s and strikes at once";
    const int interval = strikes[1] - strikes[0];
    EXPECT_GE(interval, 90);
    EXPECT_LE(interval, 92) << "a little over 1.5 s";
    EXPECT_EQ(strikes[2] - strikes[1], interval);
}

TEST_F(DarkClouds, AWalkingHeroDragsTheCloudBehindHimAndIsNotStruck) {
    auto* cloud = cloudAbove(120);
    press(Control::right);
    const std::vector<int> strikes = strikesOver(2 * kFramesPerSecond);
    EXPECT_LE(strikes.size(), 1u) << "at most the strike of the first frame over him";
    const float gap = hero->position().x - cloud->position().x;
    EXPECT_GT(gap, 0) << "it trails behind";
    // A lag of at most 1 px a frame over 120 frames adds up to at most 120 px.
    EXPECT_LE(gap, 2 * kFramesPerSecond) << "by at most a pixel a frame";
    EXPECT_FLOAT_EQ(layer->m_darkCloudLag, 1.0f) << "the lag grows to 1 px a frame";
}

TEST_F(DarkClouds, AStompBouncesTheHeroAndLeavesTheCloud) {
    auto* cloud = cloudAbove(600);
    // A cloud that still ran its update could drift away from the spot that the hero's height is
    // measured from.
    cloud->unscheduleUpdate();
    cloud->setPosition(600, 200);
    hero->setPosition(600, 200 + 32 - 3);
    EXPECT_EQ(cloud->checkCollisionWithHero(), contactStomp);
    step();
    EXPECT_NE(cloud->getEnemyState(), stateDead);
    EXPECT_EQ(effectCount("sounds/enemydie_leg.ogg"), 1);
}

TEST_F(DarkClouds, ACloudGivesUpTwelveHundredPixelsOnAndLeavesTheMapDeadFirst) {
    auto* cloud = cloudAbove(120);
    // The extra reference keeps the cloud alive after the map and the enemy list have dropped it,
    // so the checks below still read a live object.
    const eng::Ptr<CCEnemyDarkCloud> held(cloud);   // as every list that still holds it
    const float start = 120;
    // One pixel beyond the limit, measured from the x = 120 where it was placed.
    cloud->setPosition(start + CCEnemyDarkCloud::kGiveUpDistance + 1, 300);
    step();
    EXPECT_EQ(cloud->getEnemyState(), stateDead);
    EXPECT_EQ(cloud->parent(), nullptr) << "removed from the map";
    step();
    EXPECT_EQ(countOf(enemyDarkCloud), 0) << "and from the enemy list";
    // A list that still holds the dead cloud may ask it for contacts, and it must answer with
    // none.
    EXPECT_EQ(cloud->checkCollisionWithHero(), contactNone);
}

}  // namespace
