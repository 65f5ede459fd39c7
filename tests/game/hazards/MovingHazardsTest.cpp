// The weight on its rope, the flame bar and the two fish: when they start,
// the shapes of their motion, and the boxes that hurt.
#include <algorithm>
#include <cmath>

#include "EnemyLevel.h"
#include "engine/scene/Sprite.h"
#include "game/enemies/CCEnemyFireFire.h"
#include "game/enemies/CCEnemyFireString.h"
#include "game/enemies/CCEnemyFishFlySwing.h"
#include "game/enemies/CCEnemyFlyFish.h"
#include "game/level/CCBulletCommon.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// Places one hazard at a time on a flat level, runs a counted number of frames and compares
// position, rotation, rope scale or contact result with values worked out by hand. The fixture
// parks a hero whom contacts do not affect, so a test can move him into a box and ask
// checkCollisionWithHero directly. Durations are given in seconds and turned into frames at 60 a
// second, so the step counts in a test add up and must be changed together. The last two tests
// cover shots and zero parameters.
constexpr int kFramesPerSecond = 60;
constexpr eng::Size kRopePicture{8, 100};

class Hazards : public EnemyLevel {
protected:
    void SetUp() override {
        EnemyLevel::SetUp();
        writePicture("shengzi.png", kRopePicture.width, kRopePicture.height);
        startOn(flatGround());
        // Parked 300 px left of the x = 400 spot that several tests use, so the swinging fish
        // there is not set off before a test moves him.
        hero->setPosition(100, 80);
        hero->setSafeTime(true);   // contacts are asked for, never acted on
    }
    // The hero stands still at `feet` (map pixels) for the contact tests.
    void standHeroAt(eng::Vec2 feet) { hero->setPosition(feet); }
};

TEST_F(Hazards, TheWeightDropsSineInAndClimbsBackWhileItsRopeStretches) {
    const float time = 1, depth = 120;
    auto* weight = place(CCEnemyFireString::create(0, time, depth), {400, 300});
    const float ropeHeight = kRopePicture.height;
    EXPECT_FLOAT_EQ(weight->rope()->scaleY(), 40 / ropeHeight) << "40 px of rope above the weight's middle";
    step();
    EXPECT_EQ(weight->getEnemyState(), stateActive) << "it wakes and starts moving in the same frame";
    // 90 frames for the drop. The waking frame above counts as the first, so 1 + 21 makes 22
    // frames, the next 68 make 90, and 120 more bring it back up.
    const int drop = int(1.5f * time * kFramesPerSecond);
    // Sine-in: a quarter of the way into the drop it has gone less than a quarter.
    step(drop / 4 - 1);
    // After 22 of 90 frames a sine-in has covered 1 - cos(22/90 * 90°), about 7%, so the weight is
    // some 9 px down and well above the 270 limit.
    EXPECT_GT(weight->position().y, 300 - depth / 4);
    EXPECT_LT(weight->position().y, 300);
    step(drop - drop / 4);
    EXPECT_NEAR(weight->position().y, 300 - depth, 0.5f) << "at the bottom after 1.5 t";
    // At rest the rope's top is at 300 + 40 = 340; at the bottom it is at 180 + 160 = 340 again,
    // so the stretch must equal the drop.
    EXPECT_NEAR(weight->rope()->scaleY(), (depth + 40) / ropeHeight, 1e-3) << "the rope's top stays put";
    step(int(2 * time * kFramesPerSecond));
    EXPECT_NEAR(weight->position().y, 300, 0.5f) << "back after 2 t more";
    EXPECT_NEAR(weight->rope()->scaleY(), 40 / ropeHeight, 1e-3);
}

TEST_F(Hazards, TheWeightHurtsThroughItsCentredBoxAndNotItsRope) {
    auto* weight = place(CCEnemyFireString::create(0, 1, 100), {400, 80});
    weight->stopAllActions();   // held still at its spot
    const float hw = hero->contentSize().width;
    // The hero's position is the middle of his feet, so his right edge is at 368 here and at 370
    // in the next case, on either side of the box's left edge at 369.
    standHeroAt({400 - 31 - hw / 2 - 1, 80});
    EXPECT_EQ(weight->checkCollisionWithHero(), contactNone) << "1 px left of the weight";
    standHeroAt({400 - 31 - hw / 2 + 1, 80});
    EXPECT_EQ(weight->checkCollisionWithHero(), contactHurt);
    standHeroAt({400, 80 + 62 + 20});
    EXPECT_EQ(weight->checkCollisionWithHero(), contactNone) << "the rope above the weight does not hurt";
}

TEST_F(Hazards, TheFlameBarTurnsAnticlockwiseAboutItsLeftEndAndHurtsWhereItReaches) {
    const float turn = 4;   // s per turn
    // Its pivot in the ground, under the hero's left edge.
    auto* bar = place(CCEnemyFireFire::create(90, turn), {400, 40});
    EXPECT_FLOAT_EQ(bar->rotation(), 0) << "every bar starts pointing right";
    // Half his width to the right puts his left edge at x = 400, straight above the pivot and 40
    // px over it. A bar pointing right lies below his feet.
    standHeroAt({400 + hero->contentSize().width / 2, 80});
    EXPECT_EQ(bar->checkCollisionWithHero(), contactNone);
    // A quarter of 4 s is 60 frames. Anticlockwise turns count as negative rotation, hence -90.
    step(int(turn * kFramesPerSecond / 4));
    EXPECT_NEAR(bar->rotation(), -90, 0.5f) << "a quarter turn anticlockwise";
    EXPECT_EQ(bar->checkCollisionWithHero(), contactHurt) << "the bar now points up into the hero";
    standHeroAt({700, 80});
    EXPECT_EQ(bar->checkCollisionWithHero(), contactNone);
}

TEST_F(Hazards, TheLeapingFishDipsRisesTurnsOverAndHidesAtTheEndOfEachCycle) {
    const float height = 160, duration = 1;
    auto* fish = place(CCEnemyFlyFish::create(0, height, duration, 1), {400, 40});
    // Two durations make a cycle, here 120 frames. The single step before the loop wakes the fish,
    // so the loop covers one whole cycle.
    const int cycle = int(2 * duration * kFramesPerSecond);
    float low = 40, high = 40;
    int hiddenFrames = 0;
    step();
    for (int i = 0; i < cycle; ++i) {
        step();
        low = std::min(low, fish->position().y);
        high = std::max(high, fish->position().y);
        hiddenFrames += !fish->m_enemyBody->isVisible();
    }
    // With a height of 160 the dip is 90 px and the rise 250 px, so y runs from about -50 to 290.
    // The tolerance allows for a turning point that falls between two frames.
    EXPECT_NEAR(low, 40 - 0.5625f * height, 1.5f);
    EXPECT_NEAR(high, 40 + 1.5625f * height, 1.5f);
    EXPECT_GE(hiddenFrames, 1);
    // 1/60 of 120 frames is 2, and the bounds leave one frame on either side.
    EXPECT_LE(hiddenFrames, 3) << "hidden only about the last 1/60 of the cycle";
    // The remainder after whole turns is compared, so 0 and 360 degrees both pass. An even turn
    // makes 3 degrees a frame, so 6.5 allows about two frames.
    EXPECT_NEAR(std::fmod(fish->rotation(), 360.0f), 0, 6.5f) << "turned over once per cycle";
}

TEST_F(Hazards, TheLeapingFishsBoxMeetsAHeroBoxShiftedHalfHisWidthRight) {
    auto* fish = place(CCEnemyFlyFish::create(0, 100, 1, 0), {400, 80});
    fish->stopAllActions();
    // The fish's box spans 377 to 423. With the hero at 428 his shifted box starts at 428 and
    // misses it by 5 px. In the second case his drawn right edge is at 372, yet the shifted box
    // reaches half his width further and overlaps.
    const float hw = hero->contentSize().width, fw = 46;
    // Over the hero's drawn left half, but left of his centre line.
    standHeroAt({400 + fw / 2 + 5, 80});
    EXPECT_EQ(fish->checkCollisionWithHero(), contactNone);
    // Clear of his drawn body on the right, within the box that hurts.
    standHeroAt({400 - fw / 2 - hw / 2 - 5, 80});
    EXPECT_EQ(fish->checkCollisionWithHero(), contactHurt);
}

TEST_F(Hazards, TheSwingingFishFliesOutWheneverTheHeroPassesItsSpot) {
    const eng::Vec2 spot{400, 80};
    auto* fish = place(CCEnemyFishFlySwing::create(-200, 150, 1), spot);
    step();
    EXPECT_FALSE(fish->isVisible());
    EXPECT_EQ(fish->checkCollisionWithHero(), contactNone);
    // At 345 he is 55 px from the spot, one pixel inside the 56 px that set the fish off.
    standHeroAt({400 - 56 + 1, 80});
    step();
    EXPECT_TRUE(fish->isInSky());
    EXPECT_TRUE(fish->isVisible());
    // He has to leave, or the fish would take off again as soon as it is back and the checks at
    // its spot would fail.
    standHeroAt({100, 80});
    // Half of the 1 s flight: -200 / 2 = -100 across and 150 / 2 = 75 up. It moves about 3.3 px a
    // frame across, so a tolerance of 4 covers one frame.
    step(30);
    EXPECT_NEAR(fish->position().x, 400 - 100, 4) << "half way out after half its time";
    EXPECT_NEAR(fish->position().y, 80 + 75, 4);
    // 62 frames in all, just past the 60 of the flight.
    step(32);
    EXPECT_FALSE(fish->isInSky());
    EXPECT_FALSE(fish->isVisible());
    EXPECT_EQ(fish->position(), spot) << "back at its spot at once";
    standHeroAt({410, 80});
    // Asked before the next step, while the fish is still hidden; that step then launches it.
    EXPECT_EQ(fish->checkCollisionWithHero(), contactHurt) << "hidden at its spot it hurts as well";
    step();
    EXPECT_TRUE(fish->isInSky()) << "and flies again";
}

TEST_F(Hazards, OnlyTheSwingingFishDiesOfAShot) {
    // Zero distances keep the fish at its spot, and with the hero far away it is hidden there when
    // the shot kills it.
    auto* swing = place(CCEnemyFishFlySwing::create(0, 0, 10), {400, 80});
    auto* bar = place(CCEnemyFireFire::create(0, 4), {600, 100});
    step();
    CCBulletCommon* atFish = shoot(1, {395, 100});
    CCBulletCommon* atBar = shoot(1, {610, 110});
    step(2);
    EXPECT_EQ(swing->getEnemyState(), stateDead);
    EXPECT_FALSE(inFlight(atBar)) << "the shot is spent on the flame bar";
    EXPECT_NE(bar->getEnemyState(), stateDead);
    EXPECT_FALSE(inFlight(atFish));
}

// A zero time or distance makes each repeating move instant: it runs once per
// frame and the level goes on.
TEST_F(Hazards, ZeroTimesAndDistancesRunOncePerFrameWithoutHanging) {
    auto* weight = place(CCEnemyFireString::create(0, 0, 0), {300, 200});
    auto* bar = place(CCEnemyFireFire::create(0, 0), {500, 200});
    auto* fish = place(CCEnemyFlyFish::create(0, 0, 0, 2), {700, 40});
    // Placed where the hero stands, so he sets it off at once and the zero-length flight really
    // runs.
    auto* swing = place(CCEnemyFishFlySwing::create(0, 0, 0), {100, 80});
    // Returning from these ten frames is itself a check: a repeat that looped until some time had
    // passed would never end.
    step(10);
    EXPECT_EQ(weight->position().y, 200);
    // A division by a zero duration would show up as infinity or NaN.
    EXPECT_TRUE(std::isfinite(bar->rotation()));
    EXPECT_TRUE(std::isfinite(fish->position().y));
    EXPECT_EQ(swing->position(), eng::Vec2(100, 80));
}

}  // namespace
