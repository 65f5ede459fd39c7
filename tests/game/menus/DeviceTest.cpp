// Phone profiles (--device): on a screen with a display cut-out no readout,
// control or button of the level or the menus enters it, and a touch-only
// screen keeps its controls shown and shows no key hints.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "MenuHarness.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceProfiles.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"
#include "game/level/ControlsFade.h"
#include "game/menus/CCMainMenu.h"
#include "game/menus/CCSelectMenu.h"
#include "game/menus/CCustomSprite.h"
#include "game/menus/adventureMode.h"
#include "game/menus/ExitLayer.h"
#include "game/menus/ScreenFlow.h"
#include "game/menus/SettingsLayer.h"
#include "game/menus/ShopTabs.h"

namespace {

// Runs the same layout checks once for each phone profile, which arrives as the test parameter.
// SetUp makes the profile active, starts the director with its size and cut-out and keeps the
// resulting safe area; the helpers then walk a scene's nodes and compare their world boxes with
// it. The profile has to be active before a screen is built, and the director started before the
// safe area is read. The active profile is global state, which TearDown clears for the tests that
// follow.
class Device : public MenuHarness, public ::testing::WithParamInterface<const DeviceProfile*> {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        const DeviceProfile& profile = *GetParam();
        devices::setActive(&profile);
        display.mode = eng::DisplayMode::Headless;
        display.width = profile.width;
        display.height = profile.height;
        display.safeInsets = profile.cutout;
        eng::Director::instance().start(display);
        // Read after the start, because the safe area follows from the insets of the display just
        // started.
        safe = eng::Director::instance().safeArea();
    }
    void TearDown() override {
        devices::setActive(nullptr);
        MenuHarness::TearDown();
    }

    // Visibility is a flag on each node, and a hidden parent hides its children too, so the walk
    // goes up to the root.
    static bool shown(const eng::Node* node) {
        for (; node; node = node->parent())
            if (!node->isVisible()) return false;
        return true;
    }
    // Every shown button under `root` that is on the screen (pages scrolled
    // away are not) lies inside the safe area.
    void expectButtonsInside(eng::Node* root, const std::string& screen, int& seen) {
        const eng::Rect visible(eng::Vec2(), eng::Director::instance().visibleSize());
        // The screens build their buttons from two classes, so both casts are needed; testing for
        // MenuItem alone would pass over the CCustomSprite buttons.
        const bool button = dynamic_cast<eng::MenuItem*>(root) || dynamic_cast<CCustomSprite*>(root);
        if (button && shown(root)) {
            const eng::Rect box = eng::worldBoundingBox(root);
            if (box.intersects(visible)) {
                ++seen;
                expectInside(box, screen + " " + root->name());
            }
        }
        // Children of a hidden node are visited as well, but shown() rejects them through their
        // parent, so they are neither counted nor checked.
        for (eng::Node* child : root->children()) expectButtonsInside(child, screen, seen);
    }
    void expectInside(const eng::Rect& box, const std::string& what) const {
        constexpr float kSlack = 0.01f;  // design units of rounding
        // Just the left and right edges are compared; how far a box reaches up or down is not
        // looked at.
        EXPECT_GE(box.minX(), safe.minX() - kSlack) << what << " enters the cut-out on the left";
        EXPECT_LE(box.maxX(), safe.maxX() + kSlack) << what << " enters the cut-out on the right";
    }
    void expectTreeInside(const eng::Node* node, const std::string& what) const {
        if (!shown(node)) return;
        // A node without width has no extent to compare, yet it may group children that do, so the
        // walk goes on below it.
        if (node->contentSize().width > 0) expectInside(eng::worldBoundingBox(node), what);
        for (const eng::Node* child : node->children()) expectTreeInside(child, what);
    }

    eng::DisplayOptions display;
    eng::Rect safe;
};

TEST_P(Device, TheLevelsReadoutsControlsAndTouchZonesKeepOutOfTheCutOut) {
    writeMap("Level1.tmx", flatGround(80));
    CCGameLayer* level = startLevel(1, 1);
    ASSERT_NE(level, nullptr);
    step(30);
    for (const eng::Node* control : {level->m_leftPicture, level->m_rightPicture, level->m_jumpPicture,
                                     level->m_firePicture, level->m_portrait})
        expectTreeInside(control, "a control or the portrait");
    // The pause button carries the coins, clock, keys and level badge.
    expectTreeInside(level->m_pauseButton, "the pause button or its display");
    // The touch zones are plain rectangles and not nodes, so the tree walk above cannot reach
    // them.
    for (int c = 0; c < kControlCount; ++c)
        expectInside(level->controlZones().zone(Control(c)), std::string(controlName(Control(c))) + "'s touch zone");
}

TEST_P(Device, EveryMenuScreensButtonsKeepOutOfTheCutOut) {
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    const Screen screens[] = {
        {"title", [&] { show(CCMainMenu::create()); }},
        {"settings", [&] { show(CCMainMenu::create()); step(); SettingsLayer::openOverRunningScene(); }},
        {"exit", [&] { show(CCMainMenu::create()); step(); ExitLayer::openOverRunningScene(); }},
        {"world map", [&] { showSelectMenu(); }},
        {"level grid", [&] {
             CCSelectMenu* menu = showSelectMenu();
             step(60);
             const adventureMode* page = menu->m_adventurePage;
             // m_stayStyle counts worlds from 1 and the item list from 0: style 1 taps item 0.
             tap(centreOf(page->m_worldItems[std::size_t(page->m_stayStyle - 1)]));
         }},
        {"shop", [&] { showSelectMenu(); step(); screenFlow::openShop(shopTab::kLives); }},
    };
    for (const Screen& screen : screens) {
        screen.open();
        // One second, so that the boxes are measured after the screen has opened and not while it
        // is still arriving.
        step(60);
        // Counts the buttons checked. Without it a screen that failed to open would pass, having
        // nothing to compare.
        int seen = 0;
        expectButtonsInside(eng::Director::instance().runningScene(), screen.name, seen);
        EXPECT_GT(seen, 0) << screen.name << ": no button found";
    }
}

TEST_P(Device, ThePauseResultAndReviveScreensButtonsKeepOutOfTheCutOut) {
    struct Ending {
        const char* name;
        std::function<void(CCGameLayer*)> bringAbout;
    };
    const Ending endings[] = {
        {"pause", [](CCGameLayer* level) { level->menuPauseCallback(nullptr); }},
        {"complete", [](CCGameLayer* level) { level->m_passed = true; }},
        {"revive offer", [](CCGameLayer* level) { level->m_hero->setHeroDie(true); }},
    };
    writeMap("Level1.tmx", flatGround(80));
    for (const Ending& ending : endings) {
        // Each ending gets a fresh director, so that the overlay of the previous one is not among
        // the nodes searched. The display is the same, which keeps the safe area from SetUp valid.
        eng::Director::instance().shutdown();
        eng::Director::instance().start(display);
        CCGameLayer* level = startLevel(1, 1);
        ASSERT_NE(level, nullptr);
        step(10);
        ending.bringAbout(level);
        step(150);  // past a defeat's pose
        int seen = 0;
        expectButtonsInside(eng::Director::instance().runningScene(), ending.name, seen);
        // One button is no proof that the ending's screen came up, so at least two are asked for.
        EXPECT_GT(seen, 1) << ending.name << ": the screen did not open";
    }
}

TEST_P(Device, KeysNeitherHideTheControlsNorShowKeyHints) {
    writeMap("Level1.tmx", flatGround(80));
    CCGameLayer* level = startLevel(1, 1);
    ASSERT_NE(level, nullptr);
    ControlsFade* fade = nullptr;
    // The level gives no direct access here, so the fade is found by its type among the level's
    // children.
    for (eng::Node* child : level->children())
        if (auto* found = dynamic_cast<ControlsFade*>(child)) fade = found;
    ASSERT_NE(fade, nullptr);
    fade->keysUsed();
    // Waits out the whole delay and fade, plus 10 frames. On a screen that does hide its controls
    // they would be gone by then, so a visibility of 1 shows that the key press was ignored.
    step(int((ControlsFade::kHideAfterSeconds + ControlsFade::kFadeOutSeconds) * 60) + 10);
    EXPECT_FLOAT_EQ(fade->visibility(), 1.0f);
    EXPECT_FALSE(ControlsFade::keysWereLastUsed());
    for (const eng::Node* hint : level->m_keyHints)
        if (hint) EXPECT_FALSE(shown(hint));
}

std::vector<const DeviceProfile*> profiles() {
    std::vector<const DeviceProfile*> out;
    // The tests keep these addresses for the whole run, so the list behind devices::all() has to
    // stay in place; the loop variable must remain a reference, or each pointer would lead to a
    // dead copy.
    for (const DeviceProfile& profile : devices::all()) out.push_back(&profile);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Profiles, Device, ::testing::ValuesIn(profiles()),
                         [](const ::testing::TestParamInfo<const DeviceProfile*>& info) {
                             // GoogleTest accepts letters, digits and underscores in a parameter
                             // name, so "Tall phone-2" becomes "Tall_phone_2". Two profiles whose
                             // names differ in punctuation alone would clash, as the names must be
                             // unique.
                             std::string name = info.param->name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
