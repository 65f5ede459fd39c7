// The hero's shots: where they start, how they fly, what stops them, and
// which enemies they hit, pass through or end on.
#include "EnemyLevel.h"
#include "engine/scene/Sprite.h"
#include "game/app/CCGlobal.h"
#include "game/enemies/CCEnemyMushroom.h"
#include "game/level/CCBulletCommon.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// An awake enemy of any type, 40 x 40, that counts the shots it is told of.
class Target : public CCEnemy {
public:
    static Target* create(EnemyType type) {
        auto* target = new Target(type);
        target->autorelease();
        return target;
    }
    // Awake as soon as it is launched, without a frame in which the hero has to be near.
    void launchEnemy() override { m_enemyState = stateActive; }
    // Counts without dying, so the target stays active and a second pass can hit it again. The
    // boss case below depends on that.
    void forKilledByBullet() override { ++shots; }
    int shots = 0;

private:
    explicit Target(EnemyType type) {
        m_enemyType = type;
        m_bodySize = {40, 40};
        setContentSize(m_bodySize);
        setAnchorPoint({0.5f, 0});
    }
};

class Bullets : public EnemyLevel {};

TEST_F(Bullets, TheFireButtonThrowsOnlyWithTheFireBody) {
    startOn(flatGround());
    press(Control::fire);
    step(40);
    release(Control::fire);
    EXPECT_TRUE(map()->m_bullets.empty()) << "the small body cannot throw";
    // Two mushrooms in a row take the small body to one that can throw, which the assertion checks
    // before the button is pressed again.
    hero->changeForGotMushroom();
    hero->changeForGotMushroom();
    ASSERT_TRUE(hero->isBulletable());
    step(40);
    press(Control::fire);
    // The button stays down for these 30 frames, so one shot and one sound also show that holding
    // it does not throw repeatedly.
    step(30);
    ASSERT_EQ(map()->m_bullets.size(), 1u);
    EXPECT_EQ(effectCount("sounds/shoot.mp3"), 1);
    CCBullet* bullet = map()->m_bullets[0];
    EXPECT_EQ(bullet->parent(), map());
    EXPECT_EQ(bullet->zOrder(), 7);
}

TEST_F(Bullets, AShotStartsTwentyAboveTheFeetFiveLeftOfTheMiddleOrFiveBeyondTheRightEdge) {
    startOn(flatGround());
    // The hero is 42 px wide with its position at the middle of its feet. Facing left the shot
    // starts at 300 - 5 = 295; facing right it starts at 300 + 21 + 5 = 326. Both start at 80 + 20
    // = 100.
    hero->setPosition(300, 80);
    struct Case {
        int face;
        eng::Vec2 start;
        float xStep, mirror;
    };
    for (const Case c : {Case{0, {295, 100}, -4.8f, -1}, Case{1, {326, 100}, 4.8f, 1}}) {
        hero->m_face = c.face;
        map()->createNewBullet();
        // New shots go to the end of the list, so back() is the one just thrown even in the second
        // pass.
        auto* bullet = static_cast<CCBulletCommon*>(map()->m_bullets.back().get());
        EXPECT_EQ(bullet->getStartPos(), c.start);
        EXPECT_EQ(bullet->position(), c.start);
        EXPECT_FLOAT_EQ(bullet->m_xStep, c.xStep);
        EXPECT_FLOAT_EQ(bullet->m_yStep, 4.0f);
        EXPECT_EQ(bullet->m_bulletSprite->scaleX(), c.mirror);
        EXPECT_EQ(bullet->getBodySize(), eng::Size(35, 22)) << "character 1's shot";
    }
}

TEST_F(Bullets, WallsStopTheTopCornersAndFloorsTheBottomMiddle) {
    // Cells are 40 px and rows count from the top of a 12-row map, so row r spans y (11 - r) * 40
    // to (12 - r) * 40: row 8 is 120 to 160.
    auto rows = flatGround();
    rows[8][10] = '#';                                       // x 400 to 440, y 120 to 160
    for (int c = 14; c <= 17; ++c) rows[8][c] = 'C';         // coins, x 560 to 720
    for (int r = 6; r <= 9; ++r) rows[r][25] = 'F';          // a flagpole, x 1000 to 1040, y 80 to 240
    rows[9][28] = 'F';                                       // a one-cell pole, x 1120 to 1160, y 80 to 120
    rows[10][33] = '.';
    rows[11][33] = 'T';                                      // a trap in a hole, x 1320 to 1360, y 0 to 40
    for (int c = 45; c < 60; ++c) rows[10][c] = rows[11][c] = '.';   // a pit from x 1800
    startOn(rows);

    // Positions are the bottom middle of a 35 x 22 shot, so its top corners lie 17.5 px to either
    // side and 22 px up. The shots are spread along the map so that each meets its own obstacle.
    CCBulletCommon* atWall = shoot(1, {390, 110});   // top right corner (407.5, 132): in the wall
    CCBulletCommon* nearWall = shoot(1, {340, 110});  // its corner reaches x 400 in the 10th frame
    CCBulletCommon* coins = shoot(1, {540, 125});
    CCBulletCommon* pole = shoot(1, {960, 150});
    CCBulletCommon* overPole = shoot(1, {1140, 150});
    CCBulletCommon* trap = shoot(1, {1340, 90});
    CCBulletCommon* pit = shoot(1, {1900, 100});
    // The map is 480 px high, so the limit is 480 - 22 - 2 = 456; this one starts at 457, just
    // past it.
    CCBulletCommon* ceiling = shoot(0, {300, 480 - 22 - 1});
    // Without a sideways step these two drop straight down within the columns of their obstacles,
    // x 1120 to 1160 and 1320 to 1360.
    overPole->m_xStep = trap->m_xStep = 0;
    // A shot that ends leaves both the list and the map. These references keep it alive, so its
    // visibility and parent can still be read.
    std::vector<eng::Ptr<CCBulletCommon>> held{atWall, nearWall, coins, pole, overPole, trap, pit, ceiling};

    step();
    EXPECT_FALSE(inFlight(atWall)) << "a wall at the top edge's height ends it in its first frame";
    EXPECT_FALSE(atWall->isVisible());
    EXPECT_EQ(atWall->parent(), nullptr);
    EXPECT_FALSE(inFlight(ceiling)) << "above the map's top less its height and 2 px";
    // Nine frames have run after this. Nine steps of 4.8 px bring the corner from 357.5 to 400.7,
    // just inside the wall, and the tenth frame ends the shot.
    step(8);
    EXPECT_TRUE(inFlight(nearWall));
    step();
    EXPECT_FALSE(inFlight(nearWall));
    // Now 26 frames in: the coin shot has covered 26 * 4.8 = 124.8 px, from 540 to about 665, well
    // in among the coins.
    step(16);
    EXPECT_TRUE(inFlight(coins)) << "coins stop nothing";
    EXPECT_GT(coins->position().x, 660);
    EXPECT_FALSE(inFlight(pole)) << "a flagpole stops a shot from the side";

    // Starts above any height in the map, so a shot that was not in flight for a single sample
    // fails the upper limits below.
    float lowestOverPole = 1000, lowestOverTrap = 1000, lowestOverPit = 1000;
    // Heights are read before the step, so the last one kept is from the last frame that began
    // with the shot still listed.
    for (int i = 0; i < 200; ++i) {
        if (inFlight(overPole)) lowestOverPole = std::min(lowestOverPole, overPole->position().y);
        if (inFlight(trap)) lowestOverTrap = std::min(lowestOverTrap, trap->position().y);
        if (inFlight(pit)) lowestOverPit = std::min(lowestOverPit, pit->position().y);
        step();
    }
    // The pole's cell is y 80 to 120. The shot's top is 22 px above its bottom, so it enters the
    // cell once the bottom is below 98, between the two limits.
    EXPECT_LT(lowestOverPole, 120) << "its bottom fell into the pole's cell";
    EXPECT_GT(lowestOverPole, 80) << "until its top corners met the pole";
    EXPECT_LE(lowestOverTrap, 40) << "fell into the hole";
    EXPECT_GT(lowestOverTrap, 25) << "and ended on the trap";
    EXPECT_LT(lowestOverPit, 20) << "fell into the pit";
    EXPECT_TRUE(map()->m_bullets.empty()) << "every shot ended, the pit's at the map's bottom";
}

TEST_F(Bullets, AShotHitsEveryAwakeEnemyItTouchesExceptThoseItPassesOrEndsOn) {
    startOn(flatGround());
    struct Case {
        EnemyType type;
        int shotsTold;      // forKilledByBullet calls after one frame of overlap
        bool shotGoesOn;
    };
    // The pairs cover four outcomes: passing through untold (0, true), passing through but told
    // (1, true), ending on an enemy that is told (1, false), and ending on one that is not (0,
    // false).
    const Case cases[] = {
        {enemyFireString, 0, true}, {enemyBatteryBullet, 0, true}, {enemyDarkCloud, 0, true},
        {enemyLighting, 0, true},   {enemyBossFire, 0, true},      {enemyBoss, 1, true},
        {enemyBossTortoise, 1, false}, {enemyBossMask, 1, false},  {enemyTortoiseWudiRound, 0, false},
        {enemyMushroom, 1, false},  {enemyFlyFish, 1, false},
    };
    for (const Case& c : cases) {
        // The target covers x 580 to 620 and y 90 to 130; the shot, x 582.5 to 617.5 and y 100 to
        // 122, lies wholly inside it.
        Target* target = place(Target::create(c.type), {600, 90});
        CCBulletCommon* bullet = shoot(1, {600, 100});
        eng::Ptr<CCBulletCommon> held(bullet);
        // Called directly instead of through step(), so nothing moves and one call stands for one
        // frame of overlap.
        map()->bulletVSEnemy();
        EXPECT_EQ(target->shots, c.shotsTold) << "type " << c.type;
        EXPECT_EQ(inFlight(bullet), c.shotGoesOn) << "type " << c.type;
        if (c.type == enemyBoss) {
            map()->bulletVSEnemy();
            EXPECT_EQ(target->shots, 2) << "the generic boss is told every frame of the overlap";
        }
        // Clears the spot for the next case, which uses the same place: the old target is dead and
        // a shot that went on is ended by hand.
        target->setEnemyState(stateDead);
        if (inFlight(bullet)) bullet->showBoom();
    }
}

TEST_F(Bullets, SleepersAndTheDeadAreNeverHitButOverlappingEnemiesDieTogether) {
    startOn(flatGround());
    Target* sleeper = place(Target::create(enemyMushroom), {600, 90});
    // Set after place(), because the launch makes a Target active.
    sleeper->m_enemyState = stateSleep;
    Target* dead = place(Target::create(enemyMushroom), {600, 90});
    dead->setEnemyState(stateDead);
    auto* first = place(CCEnemyMushroom::create(), {600, 90});
    auto* second = place(CCEnemyMushroom::create(), {610, 90});
    // No frame runs in this test, so the mushrooms have to be woken by hand.
    first->m_enemyState = second->m_enemyState = stateActive;
    // Spans x 587.5 to 622.5, which overlaps both 28 px wide mushrooms, at 586 to 614 and 596 to
    // 624.
    CCBulletCommon* bullet = shoot(1, {605, 95});
    eng::Ptr<CCBulletCommon> held(bullet);
    map()->bulletVSEnemy();
    EXPECT_EQ(sleeper->shots, 0);
    EXPECT_EQ(dead->shots, 0);
    EXPECT_EQ(first->getEnemyState(), stateDead);
    EXPECT_EQ(second->getEnemyState(), stateDead) << "one shot, two enemies";
    EXPECT_FALSE(inFlight(bullet));
}

TEST_F(Bullets, AThrownShotKillsAWalkingMushroomAndKnocksItForward) {
    startOn(flatGround());
    hero->setBodyType(bodyFire);
    // The shot arcs over the first 140 px and comes down on it.
    auto* mushroom = place(CCEnemyMushroom::create(), {270, 80});
    // Standing still, it is hit at exactly x 270, from which the knock-back is measured below.
    mushroom->setMoveOffset(0);
    hero->m_face = 1;
    map()->createNewBullet();
    // Stops in the frame of the hit, so the 20 frames that follow are counted from the death.
    for (int i = 0; i < 40 && mushroom->getEnemyState() != stateDead; ++i) step();
    ASSERT_EQ(mushroom->getEnemyState(), stateDead);
    EXPECT_TRUE(map()->m_bullets.empty());
    step(20);
    // The knock-back is two body widths, 2 * 28 = 56 px, to the right because the hero faces
    // right.
    EXPECT_NEAR(mushroom->position().x, 270 + 56, 0.01);
    EXPECT_FALSE(mushroom->isVisible());
}

}  // namespace
