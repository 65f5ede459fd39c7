// Coins and the flagpole met by the hero's sides, head and feet, and the
// coins saved on leaving.
#include "LevelTest.h"
#include "TextMap.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/LocalDataUtils.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// The hero is born in column 2, one row above the ground, so width must be at least 3.
std::vector<std::string> flatGround(int width = 30) {
    std::vector<std::string> rows(12, std::string(width, '.'));
    rows[10][2] = 'B';
    rows[11] = std::string(width, '#');
    return rows;
}

class Pickups : public LevelTest {};

TEST_F(Pickups, CoinsAreCollectedBySideHeadAndFeet) {
    struct Case { const char* by; int row, col; Control control; };
    const Case cases[] = {
        {"side", 10, 5, Control::right},   // at body height ahead
        {"head", 8, 2, Control::jump},     // above the hero
        {"feet", 11, 5, Control::right},   // in the ground ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        // Each case needs a fresh level. The first TearDown undoes the fixture's own SetUp, and
        // the last SetUp is matched by the fixture's own TearDown.
        TearDown();
        SetUp();
        auto rows = flatGround();
        // The coin replaces what the cell held, so in the "feet" case it takes the place of a
        // ground tile in row 11.
        rows[c.row][c.col] = 'C';
        writeMap("Level1.tmx", rows);
        startLevel();
        const eng::Vec2 cell(float(c.col), float(c.row));
        ASSERT_EQ(layer->m_map->tileTypeforPos(cell), tileCoin);
        press(c.control);
        // Stops at the first frame that counts a coin, or gives up after 120 frames.
        for (int i = 0; i < 120 && layer->m_coinCount == 0; ++i) step();
        EXPECT_EQ(layer->m_coinCount, 1);
        EXPECT_EQ(layer->m_map->tileTypeforPos(cell), tileNone) << "the coin tile is gone";
        const auto effects = audio().paths(eng::AudioCall::Kind::PlayEffect);
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "sounds/coin_colect.mp3"), 1);
    }
}

TEST_F(Pickups, TouchingTheFlagpoleSidewaysJumpsToTheFinalPoint) {
    auto rows = flatGround();
    // The pole reaches down to row 10, the row the hero walks in, so he meets it with his side.
    for (int r = 5; r <= 10; ++r) rows[r][8] = 'F';
    rows[10][12] = 'E';
    writeMap("Level1.tmx", rows);
    // Without a game mode no result screen covers the level, so the jump
    // can be watched to its end.
    startLevel(0);
    press(Control::right);
    for (int i = 0; i < 200 && !layer->m_passed; ++i) step();
    ASSERT_TRUE(layer->m_passed);
    release(Control::right);
    // The jump needs time to finish before the position is compared. The final point is column 12,
    // so x is 480, and row 10 of 12 has its bottom at y = 40.
    step(70);
    EXPECT_EQ(hero->position(), layer->m_map->m_finalPoint);
    EXPECT_EQ(hero->position(), eng::Vec2(12 * 40.0f, 40));
    EXPECT_FALSE(layer->isScheduled("timeing")) << "a passed level cannot run out of time";
}

TEST_F(Pickups, LandingOnTheFlagpoleOnlyEndsTheLevel) {
    std::vector<std::string> rows(12, std::string(20, '.'));
    // Born in row 3 straight above the pole in row 8, the hero falls onto it with no key pressed.
    rows[3][2] = 'B';
    rows[8][2] = 'F';
    rows[10][12] = 'E';
    rows[11] = std::string(20, '#');
    writeMap("Level1.tmx", rows);
    startLevel();
    // Taken before the fall. The final point lies in column 12, so a jump to it would change x.
    const float x = hero->position().x;
    for (int i = 0; i < 200 && !layer->m_passed; ++i) step();
    ASSERT_TRUE(layer->m_passed);
    step(70);
    EXPECT_FLOAT_EQ(hero->position().x, x) << "no jump to the final point";
}

TEST_F(Pickups, LeavingTheLevelSavesItsCoins) {
    // Must be stored before the level starts, since the level takes its starting count from it.
    LocalDataUtils::saveStringDataToSD("COIN", "7");
    auto rows = flatGround();
    rows[10][5] = 'C';
    writeMap("Level1.tmx", rows);
    startLevel();
    EXPECT_EQ(layer->m_coinCount, 7);
    press(Control::right);
    for (int i = 0; i < 120 && layer->m_coinCount == 7; ++i) step();
    ASSERT_EQ(layer->m_coinCount, 8);
    EXPECT_EQ(LocalDataUtils::getDataFromSD("COIN", "0"), "7") << "not saved while the level runs";
    // Replacing the scene and running one step makes the hero's level go away, and only then is
    // the stored value expected to change from 7 to 8.
    eng::Director::instance().replaceScene(eng::Scene::create());
    step();
    EXPECT_EQ(LocalDataUtils::getDataFromSD("COIN", "0"), "8");
}

}  // namespace
