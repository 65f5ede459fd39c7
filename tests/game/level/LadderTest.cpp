// Moving ladders: waking in view, swinging between their limits, standing
// still with a face other than 0 or 1, and carrying the hero over a pit.
#include <algorithm>

#include "LevelTest.h"
#include "engine/director/Director.h"
#include "game/level/CCGadget.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// Each test writes a small text map with one or two ladders, starts the level, steps it frame by
// frame and reads back the ladder's position, state and move offset. The helper describes a ladder
// as a map object and picks the property that holds the face by type: LorR for ladderLR, UorD
// otherwise. A test must call startLevel before it asks for a gadget, because that call sets the
// layer the gadgets are read from. The later tests also drive the hero by touch, to scroll the
// view or to board a ladder.
TextMapObject ladder(const char* type, int col, int row, const char* distance, const char* face) {
    const char* faceKey = std::string(type) == "ladderLR" ? "LorR" : "UorD";
    return {"gadget", type, col, row, {{"ladderDis", distance}, {faceKey, face}}};
}

class Ladders : public LevelTest {
protected:
    CCGadget& gadget(int i) { return *layer->m_map->m_gadgets.at(std::size_t(i)); }
};

TEST_F(Ladders, StartWhereTheMapPutsThemAndMoveByFace) {
    // The step is the movement expected per frame, so ten frames shift a ladderLR of face 0 by -9
    // px and a ladderUD of face 0 by 8 px, well short of the 100 px limit.
    struct Case { const char* type; const char* face; eng::Vec2 step; };
    const Case cases[] = {
        {"ladderLR", "0", {-0.9f, 0}}, {"ladderLR", "1", {0.9f, 0}}, {"ladderLR", "7", {0, 0}},
        {"ladderUD", "0", {0, 0.8f}},  {"ladderUD", "1", {0, -0.8f}}, {"ladderUD", "-1", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " face " + c.face);
        // The framework has already run SetUp once. Ending that state and building a new one gives
        // each case its own folder and level, and the framework's TearDown ends the last.
        TearDown();
        SetUp();
        writeMap("Level1.tmx", groundMap(30), {ladder(c.type, 8, 6, "100", c.face)});
        startLevel();
        CCGadget& l = gadget(0);
        // Row 6 of 12 has its floor at (12 - 6 - 1) * 40 = 200 px. The position is the middle of
        // the ladder's bottom edge, so the 80 px wide rectangle starts 40 px further left, at 280.
        EXPECT_EQ(l.position(), eng::Vec2(8 * 40, 5 * 40)) << "the cell's floor, centred on its left edge";
        EXPECT_EQ(l.parent(), layer->m_map);
        EXPECT_EQ(l.getGadgetRect(), eng::Rect(8 * 40 - 40, 5 * 40, 80, 12));
        const eng::Vec2 start = l.position();
        step(10);
        EXPECT_EQ(l.getGadgetState(), CCGadget::kAwake) << "in view, even when it never moves";
        EXPECT_NEAR(l.position().x - start.x, c.step.x * 10, 1e-3);
        EXPECT_NEAR(l.position().y - start.y, c.step.y * 10, 1e-3);
    }
}

TEST_F(Ladders, SwingBetweenTheirLimitsOvershootingByLessThanAStep) {
    writeMap("Level1.tmx", groundMap(30), {ladder("ladderLR", 8, 6, "20", "1")});
    startLevel();
    CCGadget& l = gadget(0);
    const float x0 = l.position().x;
    float least = x0, most = x0;
    int turns = 0;
    float last = l.getMoveOffset();
    // At 0.9 px a frame the first limit is passed after 23 frames (20.7 px) and each full swing
    // back takes about 46, so 200 frames leave room for about four turns.
    for (int i = 0; i < 200; ++i) {
        step();
        least = std::min(least, l.position().x);
        most = std::max(most, l.position().x);
        if (l.getMoveOffset() != last) ++turns;
        last = l.getMoveOffset();
    }
    EXPECT_GE(turns, 3);
    EXPECT_GE(most, x0 + 20);
    EXPECT_LT(most, x0 + 20 + 0.9f);
    EXPECT_LE(least, x0 - 20);
    EXPECT_GT(least, x0 - 20 - 0.9f);
}

TEST_F(Ladders, AFarLadderSleepsUntilTheViewReachesIt) {
    writeMap("Level1.tmx", groundMap(60), {ladder("ladderLR", 40, 6, "50", "0")});
    startLevel();
    CCGadget& far = gadget(0);
    const eng::Vec2 start = far.position();
    step(30);
    EXPECT_EQ(far.getGadgetState(), CCGadget::kAsleep);
    EXPECT_EQ(far.position(), start);
    press(Control::right);
    for (int i = 0; i < 600 && far.getGadgetState() == CCGadget::kAsleep; ++i) step();
    ASSERT_EQ(far.getGadgetState(), CCGadget::kAwake);
    // mapViewX turns negative as the view moves right, so its absolute value plus the window width
    // is the view's right edge in map pixels.
    const float viewRight = std::abs(CCGameLayer::mapViewX) + eng::Director::instance().winSize().width;
    EXPECT_LT(far.position().x, viewRight);
    EXPECT_GT(far.position().x, viewRight - 10) << "woken as it enters the view";
    // Once awake it never sleeps again, even left behind.
    far.setPosition(start.x + 4000, start.y);
    step(2);
    EXPECT_EQ(far.getGadgetState(), CCGadget::kAwake);
}

TEST_F(Ladders, ANewAttemptDoesNotSeeTheViewOfTheLastOne) {
    // The last attempt ended far to the right; the new level's first frame
    // must not wake a ladder the new view does not reach.
    CCGameLayer::mapViewX = -3000;
    writeMap("Level1.tmx", groundMap(100), {ladder("ladderLR", 40, 6, "50", "0")});
    startLevel();
    EXPECT_EQ(CCGameLayer::mapViewX, 0);
    // Had the old -3000 survived, the view would seem to reach past 3000 px and the ladder at 40 *
    // 40 = 1600 would wake on this frame.
    step(1);
    EXPECT_EQ(gadget(0).getGadgetState(), CCGadget::kAsleep);
}

TEST_F(Ladders, ALadderCarriesTheHeroOverAPitNoJumpClears) {
    // A pit of 9 cells (360 px) from column 6 on; a double jump clears about
    // 8. The ladder swings 200 px either side of column 9, edge to edge.
    auto rows = groundMap(30);
    for (int c = 6; c <= 14; ++c) rows[11][c] = '.';
    writeMap("Level1.tmx", rows, {ladder("ladderLR", 9, 10, "200", "0")});
    startLevel();
    CCGadget& l = gadget(0);
    // Face 0 sends the ladder left from 360. Near 250 its left edge is at about 210, over the
    // ground that ends at 240, so the hero can step on.
    for (int i = 0; i < 200 && l.position().x > 250; ++i) step();
    press(Control::right);
    for (int i = 0; i < 100 && !hero->isGadgetable(); ++i) step();
    release(Control::right);
    ASSERT_TRUE(hero->isGadgetable()) << "the hero steps onto the ladder";
    EXPECT_EQ(layer->m_map->m_currentGadget, &l);
    EXPECT_FLOAT_EQ(hero->position().y, l.getGadgetRect().maxY());
    // Ride it to its right end.
    while (l.getMoveOffset() < 0) step();
    for (int i = 0; i < 600 && l.getMoveOffset() > 0; ++i) step();
    ASSERT_TRUE(hero->isGadgetable());
    EXPECT_GT(hero->position().x, 480) << "carried across with the ladder";
    press(Control::right);
    step(60);
    EXPECT_FALSE(hero->isHeroDied());
    EXPECT_GE(hero->position().x, 15 * 40) << "on the far side";
    EXPECT_FLOAT_EQ(hero->position().y, 40);
    EXPECT_FALSE(hero->isGadgetable());
}

TEST_F(Ladders, TheFirstLadderInTheListCarriesTheHero) {
    auto rows = groundMap(30);
    rows[11][2] = '.';   // nothing but the ladders under the hero
    rows[11][3] = '.';
    rows[11][1] = '.';
    writeMap("Level1.tmx", rows,
             {ladder("ladderLR", 3, 11, "0", "5"), ladder("ladderLR", 2, 11, "0", "5")});
    // The hero is born at x 100, and the ladders span 80 to 160 and 40 to 120. Both lie under it,
    // so only their order in the list can decide which one carries it.
    startLevel();
    step(60);
    ASSERT_TRUE(hero->isGadgetable());
    EXPECT_EQ(layer->m_map->m_currentGadget, &gadget(0));
    EXPECT_FALSE(hero->isHeroDied()) << "a ladder that never moves still holds the hero";
}

}  // namespace
