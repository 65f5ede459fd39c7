// The hero's walking, jumping, falling and landing, run frame by frame.
#include <cmath>

#include "LevelTest.h"
#include "TextMap.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"
#include "engine/director/Director.h"
#include "game/app/CCGlobal.h"

namespace {

// 12 rows (480 px) of flat ground; the hero starts standing at x = 100, y = 40.
std::vector<std::string> flatGround(int width = 120) {
    // Row r spans y (11 - r) * 40 to (12 - r) * 40, so the birth cell's bottom is at y 40 and its
    // middle at x 2 * 40 + 20 = 100. The default width of 120 cells is 4800 px, more than the
    // longest walk here.
    std::vector<std::string> rows(12, std::string(width, '.'));
    rows[10][2] = 'B';
    rows[11] = std::string(width, '#');
    return rows;
}

class Motion : public LevelTest {};

TEST_F(Motion, HoldingRightBuildsUpTheWalkAndARepressStartsOver) {
    writeMap("Level1.tmx", flatGround());
    startLevel();
    const float startX = hero->position().x;
    press(Control::right);
    float travelled = 0;
    for (int frame = 1; frame <= 70; ++frame) {
        step();
        const float speed = layer->m_lastStep.x;
        travelled += speed;
        // Each held frame adds 0.04 to the starting 3.0. Frame 63 gives 3 + 0.04 * 62 = 5.48;
        // frame 64 would give 5.52 and is held at the limit of 5.5.
        const float expected = frame < 64 ? 3.0f + 0.04f * float(frame - 1) : 5.5f;
        ASSERT_NEAR(speed, expected, 1e-4) << "frame " << frame;
    }
    // On open ground the position must change by exactly the sum of the reported steps, which lets
    // other tests rely on m_lastStep.
    EXPECT_NEAR(hero->position().x - startX, travelled, 1e-3);
    EXPECT_EQ(hero->getHeroState(), dirWalkRight);

    release(Control::right);
    step();
    EXPECT_EQ(layer->m_lastStep.x, 0);
    press(Control::right);
    step();
    EXPECT_FLOAT_EQ(layer->m_lastStep.x, 3.0f);
}

TEST_F(Motion, TheMapsLeftEndHoldsTheHeroWhoCanWalkAwayAgain) {
    writeMap("Level1.tmx", flatGround());
    startLevel();
    press(Control::left);
    // The hero starts 79 px from the stop at x 21, half of the 42 px box. Sixty frames would carry
    // him over 180 px, so he is pushing against the end for most of them.
    step(60);
    const float halfWidth = hero->getCurrentSize().width / 2;
    EXPECT_FLOAT_EQ(hero->position().x, halfWidth) << "held at the map's left end";
    release(Control::left);
    press(Control::right);
    step(10);
    // Ten frames from a fresh start cover 10 * 3 + 0.04 * 45 = 31.8 px, just over the 30 asked
    // for; a hero stuck for even one frame would fall short.
    EXPECT_GT(hero->position().x, halfWidth + 30) << "free to walk away";
}

TEST_F(Motion, LeftWinsWhenBothDirectionsAreHeld) {
    writeMap("Level1.tmx", flatGround());
    startLevel();
    press(Control::right);
    // Left is pressed second here, but the sign of the step comes from a fixed preference and not
    // from the order, as the test's name says.
    press(Control::left);
    step();
    EXPECT_FLOAT_EQ(layer->m_lastStep.x, -3.0f);
}

TEST_F(Motion, JumpsAreTenThenEightAndAThirdWaitsForTheLanding) {
    writeMap("Level1.tmx", flatGround());
    startLevel();
    press(Control::jump);
    step();
    EXPECT_FLOAT_EQ(layer->m_lastStep.y, 10);
    EXPECT_EQ(hero->m_jumpsLeft, 1);
    EXPECT_TRUE(layer->m_inAir);

    // The control has to be let go and pressed again for the second jump, with a frame run in
    // between.
    release(Control::jump);
    step();
    press(Control::jump);
    step();
    EXPECT_FLOAT_EQ(layer->m_lastStep.y, 8);
    EXPECT_EQ(hero->m_jumpsLeft, 0);

    release(Control::jump);
    step();
    // The velocity left after a frame is the step of the next one, so a refused jump shows as a
    // step equal to this value, where an accepted one would replace it.
    const float before = layer->m_velocityY;
    press(Control::jump);
    step();
    EXPECT_FLOAT_EQ(layer->m_lastStep.y, before) << "a third jump is refused";
    release(Control::jump);

    // The count bounds the wait, so a hero who never lands fails the check below rather than
    // hanging the test.
    for (int i = 0; i < 200 && layer->m_inAir; ++i) step();
    EXPECT_FALSE(layer->m_inAir);
    EXPECT_EQ(hero->m_jumpsLeft, 2);
    EXPECT_FLOAT_EQ(hero->position().y, 40);
}

TEST_F(Motion, HoldingJumpThroughTheLandingJumpsAgainOnTheNextFrame) {
    writeMap("Level1.tmx", flatGround());
    startLevel();
    press(Control::jump);
    step();
    ASSERT_TRUE(layer->m_inAir);
    int frames = 0;
    while (layer->m_inAir && frames++ < 200) step();
    ASSERT_FALSE(layer->m_inAir) << "landed";
    // The latch is what keeps a held control from jumping again in the air. Once landing clears
    // it, the finger still resting on the control is enough, and the next frame starts a full jump
    // of 10 without a new touch.
    EXPECT_FALSE(layer->m_jumpLatched) << "landing unlatches the held jump";
    step();
    EXPECT_FLOAT_EQ(layer->m_lastStep.y, 10);
}

TEST_F(Motion, RisingFeetPassThroughAPipeKeepingTheirSpeedAndLandOnTopWhenFalling) {
    auto rows = flatGround();
    // Row 8 spans y (11 - 8) * 40 = 120 to 160, and column 2 is the hero's own, so a straight jump
    // takes the feet through it.
    rows[8][2] = 'P';   // a one-tile pipe from y 120 to 160 right above the hero
    writeMap("Level1.tmx", rows);
    startLevel();
    press(Control::jump);
    step();
    release(Control::jump);
    bool sawFeetInside = false;
    for (int i = 0; i < 40; ++i) {
        const float y = hero->position().y, vy = layer->m_velocityY;
        if (y > 120 && y < 160 && vy > 0) {
            sawFeetInside = true;
            // Gravity would make the velocity for the next frame lower than the step just taken;
            // equal values mean none was applied.
            ASSERT_FLOAT_EQ(layer->m_lastStep.y, vy) << "no gravity while the feet rise inside the pipe";
        }
        step();
    }
    // Without this the test would pass even if no frame had the feet inside the pipe and nothing
    // was compared.
    EXPECT_TRUE(sawFeetInside);
    for (int i = 0; i < 100 && layer->m_inAir; ++i) step();
    EXPECT_FLOAT_EQ(hero->position().y, 160) << "standing on the pipe";
}

TEST_F(Motion, TheHeadBumpsBlocksAndLandButPassesPipesAndAnUnusableExtraLifeBlock) {
    struct Case { const char* what; char tile; int addLifeHit; bool bumps; };
    const Case cases[] = {
        {"block", '=', 0, true},
        {"land", '#', 0, true},
        {"extra-life block still to be had", 'L', 0, true},
        {"extra-life block already hit", 'L', 1, false},
        {"pipe", 'P', 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto rows = flatGround();
        // The head starts at 40 + 75 = 115, so there are 45 px to rise before it meets the tile.
        rows[7][2] = c.tile;   // from y 160 to 200, above the standing hero's head (115)
        writeMap("Level1.tmx", rows);
        startLevel();
        // Set after startLevel, because that builds a new layer. An extra-life block stops the
        // head only while the count is 0, the reverse of how it treats a walking hero.
        layer->m_addLifeHit = c.addLifeHit;
        press(Control::jump);
        float highestHead = 0;
        for (int i = 0; i < 40; ++i) {
            step();
            highestHead = std::max(highestHead, hero->position().y + hero->getCurrentSize().height);
        }
        // The first jump rises at most 10 px a frame, so the head can be inside the tile by less
        // than that in the frame that finds the bump.
        if (c.bumps) EXPECT_LT(highestHead, 160 + 10) << "stopped at the tile's underside";
        else EXPECT_GT(highestHead, 200) << "the head went through the tile";
    }
}

TEST_F(Motion, TheFallIsHeldAtFifteenPixelsAFrame) {
    // Thirty rows with the hero born in row 1 give a fall from y 1120 to 40. Those 1080 px leave
    // room to reach the limit and stay at it.
    std::vector<std::string> rows(30, std::string(10, '.'));
    rows[1][2] = 'B';
    rows[29] = std::string(10, '#');
    writeMap("Level1.tmx", rows);
    startLevel();
    float fastest = 0;
    for (int i = 0; i < 120 && hero->position().y > 40; ++i) {
        step();
        // Falling steps are negative, so the fastest one is the smallest.
        fastest = std::min(fastest, layer->m_lastStep.y);
    }
    EXPECT_FLOAT_EQ(fastest, -15);
}

TEST_F(Motion, WalkingOffTheMapsBottomKillsTheHeroAndStopsTheLevel) {
    auto rows = flatGround(30);
    // The pit runs from x 240 to 320 with nothing below it, so the hero leaves the map through its
    // bottom edge.
    rows[11][6] = rows[11][7] = '.';
    writeMap("Level1.tmx", rows);
    startLevel();
    press(Control::right);
    for (int i = 0; i < 200 && !hero->isHeroDied(); ++i) step();
    ASSERT_TRUE(hero->isHeroDied());
    // The death is seen by the level one frame later, so the flag is checked after another step.
    step();
    EXPECT_FALSE(layer->m_isActive);
    const eng::Vec2 stopped = layer->m_hero->position();
    step(5);
    // Right is still held, so x would go on changing if the main loop ran. The height is left out
    // of the comparison.
    EXPECT_FLOAT_EQ(hero->position().x, stopped.x) << "the main loop no longer moves the hero";
}

TEST_F(Motion, TrapsUnderfootOrAheadKillTheHero) {
    struct Case { const char* what; int row, col; };
    // Row 11 puts the trap in the ground, under the feet; row 10 puts it at body height. Column 6
    // spans x 240 to 280, and the hero must die before passing its right edge.
    for (Case c : {Case{"underfoot", 11, 6}, Case{"ahead", 10, 6}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto rows = flatGround(30);
        rows[c.row][c.col] = 'T';
        writeMap("Level1.tmx", rows);
        startLevel();
        press(Control::right);
        for (int i = 0; i < 200 && !hero->isHeroDied(); ++i) step();
        EXPECT_TRUE(hero->isHeroDied());
        EXPECT_LT(hero->position().x, (c.col + 1) * 40.0f);
    }
}

}  // namespace

namespace {

TEST_F(Motion, ReachingTheBossArenaWalksTheHeroInAndLocksTheView) {
    auto rows = flatGround(60);
    rows[10][10] = 'S';
    rows[10][20] = 'N';
    rows[10][40] = 'K';
    writeMap("Level1.tmx", rows);
    startLevel();
    press(Control::right);
    float before = hero->position().x;
    for (int i = 0; i < 200 && !layer->m_bossIntroStarted; ++i) {
        // The walk in starts within a frame that also moves the hero, so the position before that
        // frame is kept and the frame's own step is added to find where the walk began.
        before = hero->position().x;
        step();
    }
    ASSERT_TRUE(layer->m_bossIntroStarted);
    const float entered = before + layer->m_lastStep.x;   // where the walk in began
    EXPECT_GE(entered, 400);
    EXPECT_FALSE(layer->m_rightHeld) << "the walk lets go of the right control";

    step(2 * 60);
    EXPECT_TRUE(layer->m_cameraLocked);
    // S in column 10 and N in column 20 are 10 cells apart, which makes 400 px. The walk covers
    // that distance from wherever the hero stood when it began, not to a fixed x.
    EXPECT_FLOAT_EQ(hero->position().x, entered + 400) << "walked from the arena's start to its end";
    const float win = eng::Director::instance().winSize().width;
    // The map is 60 * 40 = 2400 px wide. The extra 40 puts the view's right edge at x 2360, one
    // cell short of the map's end.
    EXPECT_FLOAT_EQ(layer->position().x, win - 2400 + 40) << "the view shows the map's right end";
    EXPECT_EQ(CCGameLayer::mapViewX, layer->position().x);
    EXPECT_EQ(hero->m_hitMarkers.size(), 2u);
    EXPECT_EQ(hero->getCurrentBodyType(), bodyFire) << "the fight is fought with the fire body";
    // The fire body is lent for the fight: the type kept in CCGlobal stays as it was before the
    // arena.
    EXPECT_EQ(CCGlobal::getGlobalInstance()->getCurrentHeroType(), bodySmall) << "the body carried on";
    EXPECT_EQ(audio().paths(eng::AudioCall::Kind::PlayMusic).back(), "sounds/bossbg.ogg");
    step(30);
    EXPECT_FLOAT_EQ(layer->position().x, win - 2400 + 40) << "the view stays put";
}

}  // namespace

namespace {

TEST_F(Motion, AHiddenExtraLifeBlockIsSolidOnlyOnceHit) {
    struct Case { const char* what; bool hit; };
    for (Case c : {Case{"not hit", false}, Case{"hit", true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto rows = flatGround(30);
        rows[10][6] = 'L';                 // ahead at body height
        // The pit spans columns 11 to 13 and the block is its middle cell, so a solid block would
        // catch the hero on the way down or across.
        rows[11][12] = 'L';                // the only ground of a pit further on
        rows[11][11] = rows[11][13] = '.';
        writeMap("Level1.tmx", rows);
        startLevel();
        layer->m_addLifeHit = c.hit ? 1 : 0;
        press(Control::right);
        // Sixty frames cover about 251 px, which takes the hero from x 100 to about 351: past the
        // block that ends at 280 and still short of the pit at 440.
        step(60);
        if (c.hit) {
            EXPECT_LT(hero->position().x, 6 * 40.0f) << "the block stops the hero";
            // With the block solid the hero never gets beyond column 6, so the pit cannot be tried
            // in this case.
            continue;
        }
        EXPECT_GT(hero->position().x, 7 * 40.0f) << "the hero walks through the block";
        for (int i = 0; i < 200 && !hero->isHeroDied(); ++i) step();
        EXPECT_TRUE(hero->isHeroDied()) << "the block in the pit does not hold the hero";
    }
}

}  // namespace
