// The kinds of walking enemy: the pipe flower's cycle and hit box, the
// tortoises' looks, speeds and shells, the patrol, the invincible tortoise
// and the flyer.
#include "EnemyLevel.h"
#include "engine/scene/Sprite.h"
#include "game/enemies/CCEnemyFlower.h"
#include "game/enemies/CCEnemyMushroom.h"
#include "game/enemies/CCEnemyTortoise.h"
#include "game/enemies/CCEnemyTortoiseFly.h"
#include "game/enemies/CCEnemyTortoiseRound.h"
#include "game/enemies/CCEnemyTortoiseWUDIRound.h"
#include "game/level/CCBulletCommon.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

class WalkingEnemies : public EnemyLevel {};

TEST_F(WalkingEnemies, TheFlowerRisesForOneSecondStaysOneSinksOneAndHidesTwo) {
    startOn(flatGround());
    // Placed at the height it reaches when fully out, y 160. The launch lowers it by its 80 px
    // height into the pipe.
    auto* flower = place(CCEnemyFlower::create(), {440, 160});
    EXPECT_EQ(flower->position().y, 80) << "launched hidden inside its pipe";
    struct Sample {
        int frame;   // frames after launch
        float y;
    };
    // A cycle is 60 + 60 + 60 + 120 = 300 frames. Half way up is y 120 at frame 30, half way down
    // is frame 150, and 240 falls in the hidden time. Frames 330 and 390 repeat 30 and 90 one
    // cycle later.
    const Sample samples[] = {{30, 120}, {90, 160}, {150, 120}, {240, 80}, {330, 120}, {390, 160}};
    int at = 0;
    for (const Sample& s : samples) {
        // The samples count from the launch, so just the difference to the last one is stepped.
        step(s.frame - at);
        at = s.frame;
        // The flower moves 80 / 60 = 1.33 px a frame, so the tolerance allows for about one frame.
        EXPECT_NEAR(flower->position().y, s.y, 1.5f) << "frame " << s.frame;
    }
}

TEST_F(WalkingEnemies, OnlyTheFlowersPartAboveThePipeHurtsAndItIsNeverStomped) {
    startOn(flatGround());
    auto* flower = place(CCEnemyFlower::create(), {440, 160});
    // Ends the rise and fall, so the flower stays where the test puts it.
    flower->stopAllActions();
    flower->setPosition(440, 120);   // half out of the pipe: its rectangle is y 160 to 200
    EXPECT_EQ(flower->getEnemyRect(), eng::Rect(417, 160, 46, 40));
    // The hero is 75 px high, so its top is at 155, below the pipe's edge at 160. At y 130 it
    // reaches 205 and overlaps the visible half; sideways, its body ends at 419, past the flower's
    // left side at 417.
    hero->setPosition(400, 80);
    EXPECT_EQ(flower->checkCollisionWithHero(), contactNone) << "the half inside the pipe touches nothing";
    hero->setPosition(400, 130);
    EXPECT_EQ(flower->checkCollisionWithHero(), contactHurt);
    flower->setPosition(440, 160);
    hero->setPosition(440, 238);   // feet on the flower's head
    EXPECT_EQ(flower->checkCollisionWithHero(), contactHurt) << "no stomp on a flower";
}

TEST_F(WalkingEnemies, TortoisesTakeTheirLookAndSpeedFromTheirKind) {
    struct Case {
        CCEnemy* enemy;
        eng::Size body;
        float speed;
    };
    startOn(flatGround());
    // None of these is placed in the map and no frame runs, so the speeds read are those set at
    // creation. They are negative because these enemies start out walking left.
    const Case cases[] = {
        {CCEnemyMushroom::create(), {28, 28}, -0.6f},
        {CCEnemyTortoise::create(0), {42, 40}, -0.6f},
        {CCEnemyTortoise::create(2), {31, 35}, -0.6f},
        {CCEnemyTortoise::create(4), {56, 50}, -1.0f},
        {CCEnemyTortoise::create(8), {67, 35}, -0.6f},
        {CCEnemyTortoise::create(12), {42, 40}, -0.6f},   // unknown kinds read as kind 0
        {CCEnemyTortoiseRound::create(100, 4), {56, 50}, -1.2f},
        {CCEnemyTortoiseRound::create(100, 7), {45, 22}, -0.6f},
        {CCEnemyTortoiseWUDIRound::create(0, 3), {60, 50}, -0.6f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.enemy->getBodySize(), c.body);
        EXPECT_EQ(c.enemy->contentSize(), c.body);
        EXPECT_EQ(c.enemy->anchorPoint(), eng::Vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(c.enemy->getMoveOffset(), c.speed);
    }
    // The fallback shows in the stored kind as well as in the look.
    EXPECT_EQ(CCEnemyTortoise::create(12)->m_worldType, 0);
}

TEST_F(WalkingEnemies, TheMapMakesEachKindFromItsObject) {
    // The objects are written in the same order as `expected`, which is compared by index below.
    startOn(flatGround(), objectXml("enemy", "mushroom", 10, 9) + objectXml("enemy", "flower", 12, 9) +
                              objectXml("enemy", "tortoise", 14, 9, {"worldType=9"}) +
                              objectXml("enemy", "tortoise_round", 16, 9, {"roundDis=100", "worldType=1"}) +
                              objectXml("enemy", "tortoiseWUDI_round", 18, 9, {"roundDis=0", "worldType=0"}) +
                              objectXml("enemy", "tortoise_fly", 20, 6, {"flyDis=80", "worldType=2"}));
    const EnemyType expected[] = {enemyMushroom, enemyFlower, enemyTortoise, enemyTortoiseRound,
                                  enemyTortoiseWudiRound, enemyTortoiseFly};
    // Has to stop the test on a wrong count, since the loop indexes the map's list by the length
    // of `expected`.
    ASSERT_EQ(map()->m_enemies.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        CCEnemy* enemy = map()->m_enemies[i];
        EXPECT_EQ(enemy->getEnemyType(), expected[i]);
        EXPECT_EQ(enemy->parent(), map());
        EXPECT_EQ(enemy->zOrder(), expected[i] == enemyFlower ? 2 : 7);
    }
    EXPECT_EQ(map()->m_enemies[2]->m_worldType, 0) << "worldType 9 is no tortoise kind";
    EXPECT_EQ(map()->m_enemies[5]->getEnemyState(), stateActive) << "the flyer is awake from launch";
}

TEST_F(WalkingEnemies, AStompedTortoiseShowsItsLeftShellWhicheverWayItWalks) {
    auto rows = flatGround();
    rows[9][10] = '#';
    startOn(rows);
    auto* tortoise = place(CCEnemyTortoise::create(3), {480, 80});
    auto* mushroom = place(CCEnemyMushroom::create(), {470, 80});
    // The mushroom has 470 - 14 - 440 = 16 px to go to the wall, about 27 frames at 0.6 px, so it
    // has long been walking right by the end.
    step(120);
    // Both must be walking right before they are stomped, or the left shell below would prove
    // nothing.
    ASSERT_GT(tortoise->getMoveOffset(), 0) << "turned by the wall";
    ASSERT_GT(mushroom->getMoveOffset(), 0);
    tortoise->forKilledByHero();
    mushroom->forKilledByHero();
    EXPECT_TRUE(tortoise->m_enemyBody->isFrameDisplayed(tortoise->m_deadFrameLeft));
    // Checked as well so that the test would notice if both sides shared one picture.
    EXPECT_FALSE(tortoise->m_enemyBody->isFrameDisplayed(tortoise->m_deadFrameRight));
    EXPECT_EQ(mushroom->m_faceRight, 1) << "the base turns its facing";
}

TEST_F(WalkingEnemies, ThePatrollingTortoiseWalksRoundDisLeftOfItsPlaceAndBack) {
    startOn(flatGround());
    auto* tortoise = place(CCEnemyTortoiseRound::create(120, 0), {600, 80});
    float lowest = 600, highest = 0;
    // A round trip is 2 * 120 = 240 px, 400 frames at 0.6 px a frame, so 500 frames take in both
    // ends. The upper limit also shows that it does not walk on past its starting place.
    for (int i = 0; i < 500; ++i) {
        step();
        lowest = std::min(lowest, tortoise->position().x);
        highest = std::max(highest, tortoise->position().x);
    }
    EXPECT_NEAR(lowest, 480, 1.0f);
    EXPECT_NEAR(highest, 600, 1.0f);
}

TEST_F(WalkingEnemies, TheInvincibleTortoisePacesFortyPixelsAPerWholeSecond) {
    startOn(flatGround());
    // The time for a leg is the distance over 40, cut to whole seconds: 120 / 40 = 3, while 100 /
    // 40 = 2.5 becomes 2. The second tortoise therefore covers its 100 px at 50 px a second.
    auto* slow = place(CCEnemyTortoiseWUDIRound::create(120, 0), {600, 80});   // 3 s a leg
    auto* quick = place(CCEnemyTortoiseWUDIRound::create(100, 5), {900, 80});  // 2 s a leg
    EXPECT_EQ(slow->getEnemyState(), stateActive) << "awake from launch";
    step(60);
    EXPECT_NEAR(slow->position().x, 560, 1.0f);
    EXPECT_NEAR(quick->position().x, 850, 1.0f);
    // Three seconds in all: the slow one is at the end of its first leg, 600 - 120 = 480. The
    // quick one turned at 800 after two seconds and has come back 50 px.
    step(120);
    EXPECT_NEAR(slow->position().x, 480, 1.0f);
    EXPECT_NEAR(quick->position().x, 850, 1.0f) << "half way back";

    hero->setPosition(slow->position().x, 125);   // on its head
    EXPECT_EQ(slow->checkCollisionWithHero(), contactHurt);
    // Both deaths are called directly, so the check does not depend on a contact pass choosing to
    // call them.
    slow->forKilledByHero();
    slow->forKilledByBullet();
    EXPECT_EQ(slow->getEnemyState(), stateActive) << "neither stomp nor shot harms it";
}

TEST_F(WalkingEnemies, AShotEndsOnTheInvincibleTortoise) {
    startOn(flatGround());
    auto* tortoise = place(CCEnemyTortoiseWUDIRound::create(0, 1), {400, 80});
    step();
    // A patrol distance of 0 and no walking step keep it in place, so the shot has to come to it.
    tortoise->setMoveOffset(0);
    CCBulletCommon* bullet = shoot(1, {350, 100});
    // The shot leaves the list and the map when it ends, and its parent is read after that.
    eng::Ptr<CCBulletCommon> held(bullet);
    // Five steps of 4.8 px carry the shot 24 px to the right, into the tortoise.
    step(5);
    EXPECT_FALSE(inFlight(bullet));
    EXPECT_EQ(bullet->parent(), nullptr);
    EXPECT_EQ(tortoise->getEnemyState(), stateActive);
    EXPECT_TRUE(tortoise->isVisible());
}

TEST_F(WalkingEnemies, TheFlyerFliesItsDistanceDownAndUpAndDropsWhenStomped) {
    startOn(flatGround());
    // Placed about 1900 px ahead of the hero, yet active without a frame having run.
    auto* flyer = place(CCEnemyTortoiseFly::create(100, 1), {2000, 300});
    EXPECT_EQ(flyer->getEnemyState(), stateActive);
    // 120 frames are two seconds, one leg of 100 px down; the next 120 bring it back up to y 300.
    step(120);
    EXPECT_NEAR(flyer->position().y, 200, 1.0f);
    step(120);
    EXPECT_NEAR(flyer->position().y, 300, 1.0f);
    EXPECT_EQ(flyer->position().x, 2000) << "no walking step";
    flyer->forKilledByHero();
    // The drop starts from y 300, where the flight had just returned. 39 frames are 0.65 s, and
    // the flyer is hidden within two frames of landing at 100.
    step(39);
    EXPECT_NEAR(flyer->position().y, 100, 1.0f) << "dropped 200 px in 0.65 s";
    step(2);
    EXPECT_FALSE(flyer->isVisible());
}

}  // namespace
