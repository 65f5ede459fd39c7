// Challenge runs and boss pages: starting a run, the interlude between its
// levels, the end of a won run, boss unlocks and the boss page's drag.
#include <gtest/gtest.h>

#include <string>

#include "MenuHarness.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerMultiplex.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/CCSelectMenu.h"
#include "game/menus/CCustomSprite.h"
#include "game/menus/ChallengeRun.h"
#include "game/menus/bossMode.h"
#include "game/menus/challengeLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/menus/challengeMode.h"

namespace {

// Drives the mode select through a challenge run and through the boss page, then checks the
// running screen and the saved values. Both fixtures build on MenuHarness, so state passes through
// the key-value store, the CCGlobal singleton and the director's running scene. A stored value
// that a page reads while it is built has to be saved before that menu is created, but after the
// first menu on a fresh store, because that one writes the first-run defaults. Time moves through
// step(), counted at 60 frames a second.
constexpr int kInterludeFrames = 4 * 60;  // 2 s shown, 1.8 s fading, then the next screen

class Challenge : public MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        // CCGlobal is a singleton, so the mode, the run's lives and its level are set here instead
        // of being taken over from whatever ran before.
        global = CCGlobal::getGlobalInstance();
        global->m_gameMode = gameModeChallenge;
        global->setCurrentLifeNum(5);
        global->setCurrentAdventureLevel(1);
    }
    void showInterlude(bool passed) {
        show(challengeLayer::create(passed));
        step();
    }
    CCGlobal* global = nullptr;
};

// Levels 4, 8, 12 and 16 open bosses 2 to 5, which is level / 4 + 1: level 12 gives 4. Levels 0
// and 20 give 0 although four divides them, because a run has levels 1 to 16. Boss 1 is not in the
// table; passing Level7 opens it on the boss page.
TEST(ChallengeRun, BossesOpenAtEveryFourthLevel) {
    const int opened[17] = {0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5};
    for (int level = 0; level <= 16; ++level) EXPECT_EQ(challengeRun::bossOpenedAt(level), opened[level]) << level;
    EXPECT_EQ(challengeRun::bossOpenedAt(20), 0);
}

TEST_F(Challenge, ThePanelSpendsALifeAndTheInterludeStartsTheLevel) {
    showSelectMenu();
    save("MODE", "2");
    CCSelectMenu* menu = showSelectMenu();
    ASSERT_EQ(menu->m_challengePage->parent(), static_cast<eng::Node*>(menu->m_pages));
    // Read after the menus are built, since the first one on a fresh store writes first-run
    // values.
    const int before = lives();
    menu->m_challengePage->goChallenge(nullptr);
    step(2 * 60);  // the cross-fade
    EXPECT_EQ(lives(), before - 1);
    EXPECT_EQ(runningScreen(), challengeLayer::kClassName);
    // 2 s and 1.8 s make 228 frames, so 240 leave 12 to spare for the change of screen.
    step(kInterludeFrames);
    EXPECT_EQ(runningScreen(), CCGameLayer::kClassName);
    EXPECT_EQ(global->getCurrentAdventureLevel(), 1);
}

TEST_F(Challenge, WithNoLifeThePanelOpensTheShopAndTheRunWaits) {
    CCSelectMenu* menu = showSelectMenu();
    // Emptied after the menu is built, so that the first-run values cannot fill it again.
    eng::store().setInteger("key_life", 0);
    menu->m_challengePage->goChallenge(nullptr);
    step();
    EXPECT_EQ(runningScreen(), "lifeBoxLayer");
    EXPECT_EQ(lives(), 0);
}

TEST_F(Challenge, AStoredLevelOutsideTheRunStartsAgainFromLevelOne) {
    CCSelectMenu* menu = showSelectMenu();
    // 17 is one past the run's last level and 0 one before its first. All three start again at 1,
    // in memory and in the store.
    for (int stored : {17, 0, -4}) {
        global->setCurrentAdventureLevel(stored);
        menu->m_challengePage->goChallenge(nullptr);
        EXPECT_EQ(global->getCurrentAdventureLevel(), 1) << stored;
        EXPECT_EQ(saved("CurrentAdventureLevel"), "1");
        menu = showSelectMenu();
    }
}

TEST_F(Challenge, TheInterludeMovesOnAfterAWinAndOpensTheBossOfItsLevel) {
    global->setCurrentAdventureLevel(3);
    // The win moves level 3 to 4 before the boss is looked up, so boss 2 opens (4 / 4 + 1).
    // Looking up level 3 would open none.
    showInterlude(true);
    EXPECT_EQ(global->getCurrentAdventureLevel(), 4);
    EXPECT_EQ(saved("BOSS2"), "yes");
    // A lost run life replays the same level.
    global->setCurrentAdventureLevel(8);
    showInterlude(false);
    EXPECT_EQ(global->getCurrentAdventureLevel(), 8);
    EXPECT_EQ(saved("BOSS3"), "yes");
}

TEST_F(Challenge, WinningTheLastLevelEndsTheRunInsteadOfLookingForLevel17) {
    global->setCurrentAdventureLevel(16);
    global->setCurrentLifeNum(2);
    showInterlude(true);
    auto* interlude = dynamic_cast<challengeLayer*>(eng::Director::instance().runningScene()->children().front());
    ASSERT_NE(interlude, nullptr);
    // The cache keeps one texture per path, so comparing pointers tells whether a sprite shows
    // this picture.
    eng::Texture* banner = eng::TextureCache::instance().addImage("levellayer/runcomplete.png");
    // A lambda cannot name itself, so it is handed itself as an argument to search the tree depth
    // first.
    auto shows = [banner](auto& self, eng::Node* node) -> bool {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(node); sprite && sprite->texture() == banner) return true;
        for (eng::Node* child : node->children())
            if (self(self, child)) return true;
        return false;
    };
    EXPECT_TRUE(shows(shows, interlude)) << "the won run says so, not \"GET READY!\"";
    EXPECT_EQ(global->getCurrentAdventureLevel(), 1);
    EXPECT_EQ(saved("CurrentAdventureLevel"), "1");
    EXPECT_EQ(global->getCurrentLifeNum(), 5);
    EXPECT_EQ(saved("BOSS5"), "yes");
    step(kInterludeFrames);
    EXPECT_EQ(runningScreen(), CCSelectMenu::kClassName);
}

class BossPage : public MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        showSelectMenu();  // the first-run values, written once
    }
    bossMode* showBossPage() {
        save("MODE", "3");
        return showSelectMenu()->m_bossPage;
    }
    // Page 1 rests at x = 0 and each later page one screen width further left: with a width of
    // 800, page 3 rests at -1600.
    float restingX(int page) { return float(1 - page) * eng::Director::instance().visibleSize().width; }
};

TEST_F(BossPage, Level7OpensBoss1WhenThePageIsBuilt) {
    // Saved before the page is built, because building it is what turns a passed Level7 into
    // BOSS1.
    save("Level7", "yes");
    bossMode* page = showBossPage();
    EXPECT_EQ(saved("BOSS1"), "yes");
    const int before = lives();
    auto* boss1 = dynamic_cast<CCustomSprite*>(page->children().front());
    ASSERT_NE(boss1, nullptr);
    tap(centreOf(boss1));
    step();
    EXPECT_EQ(CCGlobal::getGlobalInstance()->getBossLevel(), 1);
    // The fight costs a life.
    EXPECT_EQ(lives(), before - 1);
    EXPECT_EQ(runningScreen(), CCGameLayer::kClassName);
}

TEST_F(BossPage, ALockedBossDoesNothing) {
    bossMode* page = showBossPage();
    const int before = lives();
    tap(centreOf(page->children().front()));
    step();
    EXPECT_EQ(lives(), before);
    EXPECT_EQ(runningScreen(), CCSelectMenu::kClassName);
}

TEST_F(BossPage, DragsTurnOnePageWithinTheFiveAndShortOnesSpringBack) {
    bossMode* page = showBossPage();
    swipe({300, 240}, {220, 240});  // 80 units: springs back, nothing saved
    step(20);
    EXPECT_EQ(page->m_bossPage, 1);
    EXPECT_FLOAT_EQ(page->position().x, restingX(1));
    EXPECT_EQ(saved("BossPage"), "");
    swipe({300, 240}, {420, 240});  // right on page 1: stays
    step(20);
    EXPECT_EQ(page->m_bossPage, 1);
    EXPECT_FLOAT_EQ(page->position().x, restingX(1));
    // Four swipes of 200 units lead from page 1 to page 5; the other two must leave it there.
    for (int i = 0; i < 6; ++i) {
        swipe({500, 240}, {300, 240});
        step(20);
    }
    EXPECT_EQ(page->m_bossPage, 5);
    EXPECT_EQ(saved("BossPage"), "5");
    EXPECT_FLOAT_EQ(page->position().x, restingX(5));
}

// The touch begins on boss 1, which a tap would start, but it travels 150 units and so counts as a
// drag: the page turns to 2 and no life is spent.
TEST_F(BossPage, ADragThatStartsOnAnOpenBossStartsNoFight) {
    save("Level7", "yes");
    bossMode* page = showBossPage();
    const int before = lives();
    const eng::Vec2 boss = centreOf(page->children().front());
    swipe(boss, boss - eng::Vec2(150, 0));
    step(20);
    EXPECT_EQ(lives(), before);
    EXPECT_EQ(page->m_bossPage, 2);
}

TEST_F(BossPage, AStoredPageOutsideTheFiveReadsAsTheNearestOne) {
    save("BossPage", "42");
    EXPECT_EQ(showBossPage()->m_bossPage, 5);
}

}  // namespace
