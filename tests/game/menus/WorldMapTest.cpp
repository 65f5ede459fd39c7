// The world map: the first-run defaults, the carousel's places and turns,
// the level grid and what tapping a level button does.
#include <gtest/gtest.h>

#include <string>

#include "MenuHarness.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/CCSelectMenu.h"
#include "game/menus/CCustomSprite.h"
#include "game/menus/adventureMode.h"
#include "game/menus/customSpriteBox.h"

namespace {

class WorldMap : public MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        menu = showSelectMenu();
        page = menu->m_adventurePage;
    }
    // Taps the world in front and returns grid button i (1 to 8).
    CCustomSprite* openGrid() {
        tap(centreOf(page->m_worldItems[std::size_t(page->m_stayStyle - 1)]));
        return button(1);
    }
    CCustomSprite* button(int i) {
        return dynamic_cast<CCustomSprite*>(page->getChildByTag(adventureMode::kFirstLevelTag + i - 1));
    }
    void turnLeft() {
        swipe({500, 100}, {400, 100});
        step(60);  // the 0.3 s turn, its end and the front world's wobble
    }

    CCSelectMenu* menu = nullptr;
    adventureMode* page = nullptr;
};

TEST_F(WorldMap, AFreshInstallationGetsItsStartingValuesOnce) {
    EXPECT_EQ(saved("COIN"), "300");
    EXPECT_EQ(saved("KEY"), "1");
    EXPECT_EQ(saved("LifeLimite"), "5");
    EXPECT_EQ(saved("MODE"), "1");
    EXPECT_EQ(saved("SelectedMan"), "1");
    EXPECT_EQ(saved("JUDY"), "no");
    EXPECT_EQ(saved("Level1"), "yes");
    for (int n = 2; n <= 32; ++n) EXPECT_EQ(saved(("Level" + std::to_string(n)).c_str()), "no") << n;
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(saved(("BOSS" + std::to_string(n)).c_str()), "no") << n;
    EXPECT_TRUE(eng::store().getBool("_IS_MENUEXISTED_LOCK"));
    // A second mode select writes nothing.
    save("COIN", "12");
    save("Level2", "yes");
    showSelectMenu();
    EXPECT_EQ(saved("COIN"), "12");
    EXPECT_EQ(saved("Level2"), "yes");
}

TEST(WorldPlaces, EachWorldStandsInItsPlaceForTheWorldInFront) {
    // Rows: the world in front; columns: worlds 1 to 4; 0 front, 1 right, 2 back, 3 left.
    const int places[4][4] = {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}};
    for (int front = 1; front <= 4; ++front)
        for (int world = 1; world <= 4; ++world)
            EXPECT_EQ(adventureMode::placeOf(world, front), places[front - 1][world - 1]) << front << " " << world;
}

TEST_F(WorldMap, ASwipeTurnsOneWorldAndWrapsAndShortSlidesDoNothing) {
    swipe({500, 100}, {494, 100});  // 6 units: a tap, not a swipe
    step(30);
    EXPECT_EQ(page->m_stayStyle, 1);
    swipe({400, 100}, {500, 100});  // to the right: the world on the left comes
    EXPECT_EQ(page->m_stayStyle, 4);
    swipe({400, 100}, {500, 100});  // still turning: ignored
    EXPECT_EQ(page->m_stayStyle, 4);
    step(30);
    turnLeft();
    EXPECT_EQ(page->m_stayStyle, 1);
    EXPECT_EQ(saved("STAYSTYLE"), "1");
    // The world in front is lit and full size, the others dimmed behind it.
    EXPECT_FLOAT_EQ(page->m_worldItems[0]->scaleY(), 1.0f);
    EXPECT_EQ(page->m_worldItems[0]->color().r, 255);
    EXPECT_EQ(page->m_worldItems[2]->color().r, 60);
    EXPECT_LT(page->m_worldItems[2]->zOrder(), page->m_worldItems[0]->zOrder());
}

TEST_F(WorldMap, ASwipeThatStartsOnTheWorldInFrontTurnsWithoutOpeningIt) {
    const eng::Vec2 front = centreOf(page->m_worldItems[0]);
    swipe(front, front - eng::Vec2(60, 0));
    step(30);
    EXPECT_EQ(page->m_stayStyle, 2);
    EXPECT_FALSE(page->m_isWorldOpen);
}

TEST_F(WorldMap, StoredWorldsOutsideTheMapReadAsTheNearestOne) {
    for (const auto& [stored, front] : {std::pair{"9", 4}, std::pair{"-3", 1}, std::pair{"two", 1}}) {
        save("STAYSTYLE", stored);
        EXPECT_EQ(showSelectMenu()->m_adventurePage->m_stayStyle, front) << stored;
    }
}

TEST_F(WorldMap, TheGridShowsOpenLevelsWithTheirNumberAndBackClosesItFirst) {
    save("Level9", "yes");
    turnLeft();
    CCustomSprite* first = openGrid();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(page->m_isWorldOpen);
    EXPECT_FALSE(page->m_worldItems[1]->isVisible());
    EXPECT_EQ(first->m_level, 9);
    EXPECT_EQ(first->childCount(), 1u);      // its number
    EXPECT_EQ(button(2)->childCount(), 0u);  // locked: no number
    // Two rows of four, equal gaps, left of the mode buttons.
    EXPECT_FLOAT_EQ(button(5)->position().x, first->position().x);
    EXPECT_LT(button(5)->position().y, first->position().y);
    EXPECT_LT(button(4)->position().x + button(4)->contentSize().width / 2,
              menu->m_modeCovers[0]->parent()->position().x - menu->m_modeCovers[0]->parent()->contentSize().width / 2);

    menu->menuBack(nullptr);
    EXPECT_FALSE(page->m_isWorldOpen);
    EXPECT_EQ(button(1), nullptr);
    EXPECT_TRUE(page->m_worldItems[1]->isVisible());
    menu->menuBack(nullptr);
    step();
    EXPECT_EQ(runningScreen(), "CCMainMenu");
}

TEST_F(WorldMap, PassedLevelsAreMarkedOnTheGrid) {
    save("Level2", "yes");
    save("PassedLevel1", "yes");  // level 2 is open but not passed yet
    openGrid();
    EXPECT_EQ(button(1)->childCount(), 2u) << "its number and the passed mark";
    EXPECT_EQ(button(2)->childCount(), 1u) << "its number only";
}

TEST_F(WorldMap, AnOpenLevelSpendsALifeAndStartsOnceAnAbsentKeyIsLocked) {
    const int before = lives();
    // The button goes with the grid once the level replaces the map: keep its place, not the button.
    const eng::Vec2 first = centreOf(openGrid());
    // Two fingers tapping in one tick, both before the scene changes: the level starts once.
    eng::Director& director = eng::Director::instance();
    for (int i = 0; i < 2; ++i) {
        director.injectTouch(eng::TouchPhase::Began, i, first);
        director.injectTouch(eng::TouchPhase::Ended, i, first);
    }
    step();
    tap(first);  // and a tap on the level itself starts nothing more
    EXPECT_EQ(lives(), before - 1);
    EXPECT_EQ(runningScreen(), CCGameLayer::kClassName);
    EXPECT_EQ(CCGlobal::getGlobalInstance()->getCurrentLevel(), 1);
}

TEST_F(WorldMap, LockedLevelsStartNothingAndAnAbsentUnlockReadsAsLocked) {
    eng::store().remove("Level2");
    const int before = lives();
    openGrid();
    for (int i : {2, 3, 8}) {
        tap(centreOf(button(i)));
        EXPECT_TRUE(button(i)->m_locked) << i;
    }
    step();
    EXPECT_EQ(lives(), before);
    EXPECT_EQ(runningScreen(), CCSelectMenu::kClassName);
}

TEST_F(WorldMap, WithNoLifeAnOpenLevelOpensTheShopOnItsLivesTab) {
    eng::store().setInteger("key_life", 0);
    CCustomSprite* first = openGrid();
    tap(centreOf(first));
    step();
    EXPECT_EQ(runningScreen(), "lifeBoxLayer");
    EXPECT_EQ(lives(), 0);
}

TEST_F(WorldMap, KeysMoveTheFocusTurnTheCarouselAndOpenAWorld) {
    auto key = [this](eng::KeyCode k) {
        eng::Director::instance().injectKey(k, true);
        eng::Director::instance().injectKey(k, false);
        step();
    };
    key(eng::KeyCode::Right);  // shows the focus on the world in front
    key(eng::KeyCode::Right);  // turns
    step(30);
    EXPECT_EQ(page->m_stayStyle, 2);
    key(eng::KeyCode::Left);
    step(30);
    EXPECT_EQ(page->m_stayStyle, 1);
    key(eng::KeyCode::Enter);
    EXPECT_TRUE(page->m_isWorldOpen);
    key(eng::KeyCode::Back);  // Escape closes the grid first
    EXPECT_FALSE(page->m_isWorldOpen);
}

TEST_F(WorldMap, AKeyDialogTakesTheKeyboardFocusUntilItCloses) {
    openGrid();
    button(2)->press();  // locked, level 1 open, one key: the unlock dialog
    ASSERT_EQ(customSpriteBox::openDialogs().size(), 1u);
    auto key = [this](eng::KeyCode k) {
        eng::Director::instance().injectKey(k, true);
        eng::Director::instance().injectKey(k, false);
        step();
    };
    // Its buttons are the only targets: the arrows never leave it, Enter presses one.
    for (int i = 0; i < 6; ++i) key(i % 2 ? eng::KeyCode::Right : eng::KeyCode::Down);
    key(eng::KeyCode::Enter);
    step(30);
    EXPECT_TRUE(customSpriteBox::openDialogs().empty());
    EXPECT_TRUE(page->m_isWorldOpen);
}

}  // namespace
