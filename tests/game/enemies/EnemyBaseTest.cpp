// What every enemy shares: waking near the hero, walking, turning at walls,
// dying in pits and traps, the stomp-or-hurt contact and the two deaths, and
// the map's list keeping what it holds alive.
#include "EnemyLevel.h"
#include "engine/scene/Sprite.h"
#include "game/enemies/CCEnemyMushroom.h"
#include "game/enemies/CCEnemyTortoise.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

class Enemies : public EnemyLevel {};

TEST_F(Enemies, WakeLessThanAScreenWidthAheadAndNeverSleepAgain) {
    startOn(flatGround());
    const float w = screenWidth();
    hero->setPosition(w, 80);   // 2w - w is exactly w
    auto* atOneWidth = place(CCEnemyMushroom::create(), {2 * w, 80});
    auto* justInside = place(CCEnemyMushroom::create(), {2 * w - 0.5f, 80});
    auto* behind = place(CCEnemyMushroom::create(), {300, 80});
    step();
    EXPECT_EQ(atOneWidth->getEnemyState(), stateSleep) << "exactly one width away is not near";
    EXPECT_EQ(atOneWidth->position().x, 2 * w) << "a sleeper does not move";
    EXPECT_EQ(justInside->getEnemyState(), stateActive);
    EXPECT_EQ(behind->getEnemyState(), stateActive) << "left of the hero counts as near";

    // Both right-hand mushrooms are now more than a width ahead, while the one near x 300 is
    // within it.
    hero->setPosition(100, 80);
    step(2);
    EXPECT_EQ(justInside->getEnemyState(), stateActive) << "the hero walked away: it stays awake";
    EXPECT_LT(justInside->position().x, 2 * w - 1);

    // One enemy is far from the hero and one near, so the state check is tried on both sides of
    // the waking distance. Setting a dead enemy active must then have no effect either.
    for (CCEnemy* enemy : {static_cast<CCEnemy*>(atOneWidth), static_cast<CCEnemy*>(behind)}) {
        enemy->setEnemyState(stateDead);
        enemy->checkState();
        EXPECT_EQ(enemy->getEnemyState(), stateDead) << "near or far, the dead stay dead";
        enemy->setEnemyState(stateActive);
        EXPECT_EQ(enemy->getEnemyState(), stateDead);
    }
}

TEST_F(Enemies, AWallReversesTheWalkKeepingItsSpeed) {
    auto rows = flatGround();
    // Row 9 is the row just above the ground, y 80 to 120, so these blocks stand in the walkers'
    // way.
    rows[9][10] = '#';   // x 400 to 440
    rows[9][20] = '#';   // x 800 to 840
    startOn(rows);
    auto* leftward = place(CCEnemyMushroom::create(), {500, 80});
    auto* rightward = place(CCEnemyMushroom::create(), {740, 80});
    rightward->setMoveOffset(0.6f);
    auto* tortoise = place(CCEnemyTortoise::create(4), {520, 80});
    // Long enough for all three to turn and walk off again. Each mushroom has 46 px between its
    // edge and the wall, about 77 frames at 0.6 px; the tortoise has 520 - 28 - 440 = 52 px, 52
    // frames at 1 px.
    step(150);
    EXPECT_FLOAT_EQ(leftward->getMoveOffset(), 0.6f);
    EXPECT_EQ(leftward->m_faceRight, 1) << "turned right by a wall on its left";
    EXPECT_GT(leftward->position().x, 440 + 14) << "put flush against the wall, then walking away";
    EXPECT_FLOAT_EQ(rightward->getMoveOffset(), -0.6f);
    EXPECT_EQ(rightward->m_faceRight, 0);
    EXPECT_LT(rightward->position().x, 800 - 14);
    EXPECT_FLOAT_EQ(tortoise->getMoveOffset(), 1.0f);
    EXPECT_EQ(tortoise->m_faceRight, 0) << "a tortoise turns by its animation only";
}

TEST_F(Enemies, PitsAndTrapsKillSilentlyAndTheDeadLeaveTheList) {
    auto rows = flatGround();
    // Both ground rows are cut away, so there is nothing under the pit down to the map's bottom.
    for (int c = 8; c <= 10; ++c) rows[10][c] = rows[11][c] = '.';   // a pit, x 320 to 440
    // Replaces the upper ground cell, y 40 to 80, so an enemy has to sink below ground level to
    // meet the trap.
    rows[10][20] = 'T';                                                // a trap, x 800 to 840
    startOn(rows);
    auto* faller = place(CCEnemyMushroom::create(), {460, 80});
    auto* trapped = place(CCEnemyMushroom::create(), {860, 80});
    std::vector<float> fall;
    for (int i = 0; i < 200 && faller->getEnemyState() != stateDead; ++i) {
        step();
        // The frame it drops below 3 px it dies before gravity is applied.
        if (faller->m_jumpOffset < 0 && faller->getEnemyState() != stateDead) fall.push_back(faller->m_jumpOffset);
    }
    ASSERT_EQ(faller->getEnemyState(), stateDead);
    EXPECT_FALSE(faller->isVisible());
    // Without enough samples the loop below would compare little or nothing and still pass. After
    // 20 frames at 0.3 px more a frame the fall is already about 6 px a frame.
    ASSERT_GT(fall.size(), 20u);
    for (std::size_t i = 1; i < fall.size(); ++i)
        EXPECT_NEAR(fall[i] - fall[i - 1], -0.3f, 1e-4) << "no limit on the fall speed, frame " << i;
    EXPECT_LE(faller->position().y, 3.0f);

    // The trapped mushroom may have died during the first loop, in which case this one does not
    // run at all.
    for (int i = 0; i < 200 && trapped->getEnemyState() != stateDead; ++i) step();
    EXPECT_EQ(trapped->getEnemyState(), stateDead);
    // The trap's cell begins at y 40, so dying above that height rules out a fall through to the
    // bottom.
    EXPECT_GT(trapped->position().y, 40) << "killed on the trap, not by falling";
    // This is the sound a stomp plays; neither the pit nor the trap may cause it.
    EXPECT_EQ(effectCount("sounds/enemydie_leg.ogg"), 0);
    step();
    EXPECT_TRUE(map()->m_enemies.empty()) << "the next frame purges the dead";
    // The purge drops the list's reference but leaves the node in the map, which is why `faller`
    // can still be read here.
    EXPECT_EQ(faller->parent(), map()) << "the nodes stay on the map, hidden";
}

// Mushroom at (400, 80), 28 x 28: head band x 384..408, y 102..108; body
// x 387..413, y 80..102. Hero 42 x 75: feet x hx-24..hx+14, y hy..hy+6;
// body x hx-19..hx+19, y hy+6..hy+75.
TEST_F(Enemies, FeetOnTheHeadBandStompBeforeBodiesHurt) {
    startOn(flatGround());
    auto* mushroom = place(CCEnemyMushroom::create(), {400, 80});
    mushroom->setMoveOffset(0);
    struct Case {
        eng::Vec2 hero;
        int contact;
        const char* why;
    };
    // Ranges that just touch count as contact. At hero y 96 the feet are 96 to 102, meeting the
    // band at 102, and the body starts at 102, meeting the mushroom's top, so both touch. At 95
    // the feet end at 101, below the band, and the body alone touches.
    const Case cases[] = {
        {{400, 105}, contactStomp, "feet in the head band"},
        {{400, 96}, contactStomp, "feet and bodies both touch: the stomp wins"},
        {{400, 95}, contactHurt, "only the bodies touch"},
        {{370, 105}, contactStomp, "feet band's right end on the band's left end"},
        {{369.5f, 105}, contactNone, "just left of it"},
        {{432, 105}, contactStomp, "feet band reaches 3 px further left: its left end on the band's right end"},
        {{432.5f, 105}, contactNone, "just right of it"},
        {{368, 80}, contactHurt, "side by side, bodies touching"},
        {{367.5f, 80}, contactNone, "side by side, apart"},
    };
    // No frame runs between the cases, so neither gravity nor the walk shifts the positions being
    // compared.
    for (const Case& c : cases) {
        hero->setPosition(c.hero);
        EXPECT_EQ(mushroom->checkCollisionWithHero(), c.contact) << c.why;
    }
    mushroom->setEnemyState(stateDead);
    hero->setPosition(400, 96);
    EXPECT_EQ(mushroom->checkCollisionWithHero(), contactNone) << "the dead touch nothing";
}

TEST_F(Enemies, AStompBouncesTheHeroAndSquashesTheEnemyForASecond) {
    startOn(flatGround());
    auto* mushroom = place(CCEnemyMushroom::create(), {400, 80});
    // Wakes the mushroom, which also walks a little; the hero is therefore placed by its present x
    // and not by 400.
    step();
    hero->setPosition(mushroom->position().x, 100);
    // A falling speed, so that the upward 2.5 checked below can have come from the bounce alone.
    layer->m_velocityY = -6;
    map()->enemyVSHero();
    EXPECT_FLOAT_EQ(layer->m_velocityY, 2.5f);
    EXPECT_TRUE(layer->m_inAir);
    EXPECT_TRUE(hero->m_inAir);
    EXPECT_EQ(mushroom->getEnemyState(), stateDead);
    EXPECT_TRUE(mushroom->m_enemyBody->isFrameDisplayed(mushroom->m_deadFrameLeft));
    EXPECT_EQ(effectCount("sounds/enemydie_leg.ogg"), 1);
    EXPECT_FALSE(hero->isHeroDied());
    const float x = mushroom->position().x;
    // At 60 frames a second this is half a second after the stomp; the 35 frames further down make
    // 65, just past the full second.
    step(30);
    EXPECT_TRUE(mushroom->isVisible()) << "the squashed mushroom shows for 1 s";
    EXPECT_EQ(mushroom->position().x, x) << "and no longer walks";
    step(35);
    EXPECT_FALSE(mushroom->isVisible());
}

TEST_F(Enemies, ATouchShrinksABigHeroWhoIsThenSafeAndKillsASmallOne) {
    startOn(flatGround());
    auto* mushroom = place(CCEnemyMushroom::create(), {400, 80});
    // With no walk it stays at x 400, and the same hero position touches it in all three passes.
    mushroom->setMoveOffset(0);
    step();
    hero->setBodyType(bodyFire);
    // The hero's feet are at y 80, far below the head band that starts at 102, so this is a
    // sideways touch and not a stomp.
    hero->setPosition(380, 80);
    map()->enemyVSHero();
    EXPECT_EQ(hero->getCurrentBodyType(), bodySmall);
    EXPECT_TRUE(hero->getIsSafeTime());
    EXPECT_GT(hero->runningActionCount(), 0u) << "blinking";
    map()->enemyVSHero();
    EXPECT_FALSE(hero->isHeroDied()) << "safe time ignores the touch";
    EXPECT_EQ(mushroom->getEnemyState(), stateActive) << "a hurt does not hurt the enemy";
    // Ends the safe time by hand instead of waiting for it. The hero is small by now, so the next
    // touch kills.
    hero->reSetSafeTime();
    map()->enemyVSHero();
    EXPECT_TRUE(hero->isHeroDied());
}

TEST_F(Enemies, AShotKnocksTheEnemyAwayFromTheHeroThenHidesIt) {
    startOn(flatGround());
    for (int face : {0, 1}) {
        // A new mushroom for each direction, since a dead one cannot be made active again.
        auto* mushroom = place(CCEnemyMushroom::create(), {600, 80});
        mushroom->setMoveOffset(0);
        hero->m_face = face;
        mushroom->forKilledByBullet();
        EXPECT_EQ(mushroom->getEnemyState(), stateDead);
        EXPECT_TRUE(mushroom->m_enemyBody->isFrameDisplayed(mushroom->m_deadFrameLeft));
        // The knock-back ends in the 18th or 19th frame: the mushroom still shows after 17 and is
        // hidden after 19.
        step(17);
        EXPECT_TRUE(mushroom->isVisible());
        step(2);
        EXPECT_FALSE(mushroom->isVisible()) << "hidden when the knock-back ends";
        // The direction comes from the hero's facing: 600 + 2 * 28 = 656 facing right, 600 - 56 =
        // 544 facing left.
        EXPECT_NEAR(mushroom->position().x, face == 1 ? 656 : 544, 0.01) << "two body widths, face " << face;
        EXPECT_NEAR(mushroom->position().y, 80, 0.01);
    }
}

// The list holds a reference: an enemy taken out of the map by something
// else stays alive while listed, so the next contact passes read a live
// object (with plain pointers this is a use-after-free once the frame ends).
TEST_F(Enemies, AListedEnemyRemovedFromTheMapStaysAliveForTheNextPasses) {
    startOn(flatGround());
    auto* mushroom = place(CCEnemyMushroom::create(), {400, 80});
    mushroom->setMoveOffset(0);
    // Wakes the mushroom while it is still in the map.
    step();
    mushroom->removeFromParent(true);
    // Lets whole frames end, so references waiting for the end of a frame are gone before the
    // count is read.
    step(3);
    ASSERT_EQ(map()->m_enemies.size(), 1u);
    EXPECT_EQ(map()->m_enemies[0]->getEnemyType(), enemyMushroom);
    EXPECT_EQ(map()->m_enemies[0]->referenceCount(), 1u) << "the list's own reference";
    // Taken after the count is checked, because it adds a reference of its own. It keeps the
    // mushroom readable once the purge has emptied the list.
    const eng::Ptr<CCEnemy> listed = map()->m_enemies[0];
    // Feet at y 100 to 106 reach the head band at 102 to 108, so the next frame's contact pass
    // finds a stomp.
    hero->setPosition(400, 100);
    step();
    EXPECT_EQ(listed->getEnemyState(), stateDead) << "stomped by the pass";
    EXPECT_TRUE(map()->m_enemies.empty()) << "and purged";
}

}  // namespace
