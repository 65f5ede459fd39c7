// The settings: what a saved value reads as, volumes reaching the mixer,
// a rebound key walking the hero, the language of the pictures, and a level
// that loses the screen coming back paused.
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/ControllerKeys.h"
#include "engine/platform/FakeLanguage.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppDelegate.h"
#include "game/app/Settings.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"
#include "game/level/ControlFingers.h"
#include "game/menus/CCMainMenu.h"
#include "game/menus/SettingsLayer.h"

namespace {

// The bindings, volumes and language are reached through free functions and singletons, so they
// outlive a test. The helpers here drive the screens through the director, as a player would.
class Settings : public MenuHarness {
protected:
    void TearDown() override {
        // The next test starts from the defaults, whatever this one saved.
        eng::closeDefaultStore();
        // The order matters: the store is closed first, and load() runs last, so that it does not
        // read this test's values back into the settings held in memory.
        MenuHarness::TearDown();
        settings::load();
    }
    // Dereferenced without a check, so the recording backend has to be the one in use.
    eng::RecordingBackend& mixer() { return *eng::AudioEngine::instance().recording(); }
    // The title needs a frame to become the running scene before the settings can open over it.
    // Gives nullptr when the settings did not come up, so callers assert on the result first.
    SettingsLayer* openSettings() {
        show(CCMainMenu::create());
        step();
        SettingsLayer::openOverRunningScene();
        step();
        return screenLayer<SettingsLayer>();
    }
    // Looks at the direct children only and takes the first label; a control without one gives an
    // empty string.
    static std::string hintOf(eng::Node* control) {
        for (eng::Node* child : control->children())
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(child)) return label->getString();
        return {};
    }
    // Searches the whole tree depth first, root included, for a label with exactly this text.
    // Visibility is not considered.
    static bool anyLabelSays(eng::Node* root, const std::string& text) {
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(root); label && label->getString() == text) return true;
        for (eng::Node* child : root->children())
            if (anyLabelSays(child, text)) return true;
        return false;
    }
    // Press and release are both queued before the one frame runs, so the screen sees a complete
    // key stroke in a single tick.
    void press(eng::KeyCode key) {
        eng::Director::instance().injectKey(key, true);
        eng::Director::instance().injectKey(key, false);
        step();
    }
};

TEST_F(Settings, ASavedValueThatCannotBeReadOrIsOutOfRangeReadsAsTheDefault) {
    struct Case {
        const settings::Percent* setting;
        const char* saved;
        int reads;
    };
    // "-10" reading as 100 shows that a bad number falls back to the default and is not clamped to
    // the nearest end. "50%" is refused whole, not read up to the sign. The controls take 20 but
    // not 10, so their range starts higher than that of the music, which takes 0. The last value
    // does not fit a 32-bit int.
    const Case cases[] = {
        {&settings::kMusic, "40", 40},      {&settings::kMusic, "0", 0},       {&settings::kMusic, "101", 100},
        {&settings::kMusic, "-10", 100},    {&settings::kMusic, "loud", 100},  {&settings::kMusic, "50%", 100},
        {&settings::kEffects, "", 100},     {&settings::kControls, "20", 20},  {&settings::kControls, "10", 100},
        {&settings::kControls, "99999999999", 100},
    };
    for (const Case& c : cases) {
        save(c.setting->key.name, c.saved);
        EXPECT_EQ(settings::percent(*c.setting), c.reads) << c.setting->key.name << " = \"" << c.saved << "\"";
    }
    save(settings::kLanguageKey, "fr");
    EXPECT_EQ(settings::languageCode(), "");

    // In order: broken JSON, a list where an object belongs, an action with no key, an unknown
    // key, an unknown action, one key on two actions, and a number in place of a name. One bad
    // entry discards the whole saved text.
    const char* badKeys[] = {"not json", "[\"left\"]", "{\"left\":[]}", "{\"left\":[\"no such key\"]}",
                             "{\"walk\":[\"q\"]}", "{\"left\":[\"q\"],\"right\":[\"q\"]}", "{\"left\":[3]}"};
    for (const char* text : badKeys) {
        save(settings::kKeysKey, text);
        settings::load();
        EXPECT_TRUE(settings::keys().isDefault()) << text;
    }
    // A key the defaults give another action is a shared key too.
    save(settings::kKeysKey, "{\"left\":[\"space\"]}");
    settings::load();
    EXPECT_TRUE(settings::keys().isDefault());
    // The controller has its own stored text in the same format, checked against button names, so
    // a keyboard letter is refused.
    save(settings::kPadKey, "{\"jump\":[\"z\"]}");
    settings::load();
    EXPECT_TRUE(settings::pad().isDefault());
    // A readable one holds, and the actions it does not name keep their keys.
    save(settings::kKeysKey, "{\"jump\":[\"K\",\"Return\"]}");
    settings::load();
    // Names are matched without regard to case and kept in lower case, in the order they were
    // saved.
    EXPECT_EQ(settings::keys().keysOf("jump"), (std::vector<std::string>{"k", "return"}));
    EXPECT_EQ(settings::keys().keysOf("left"), (std::vector<std::string>{"left", "a"}));
}

TEST_F(Settings, VolumesReachTheMixerAtStartAndAtOnceWhenChanged) {
    save(settings::kMusic.key.name, "40");
    save(settings::kEffects.key.name, "30");
    // load() alone passes the saved percentage on as a fraction, 40 becoming 0.4, before any
    // settings screen exists.
    settings::load();
    EXPECT_FLOAT_EQ(mixer().musicVolume(), 0.4f);

    SettingsLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    // Drops what was recorded while the screen opened, so the effect found below can only come
    // from the volume change.
    mixer().clear();
    // One step is ten points: 40 goes to 30, which is heard and saved at once.
    screen->changePercent(settings::kMusic, -1);
    EXPECT_FLOAT_EQ(mixer().musicVolume(), 0.3f);
    EXPECT_EQ(saved(settings::kMusic.key.name), "30");
    // The effect volume plays a sample at the new volume, and every later effect follows it.
    screen->changePercent(settings::kEffects, +1);
    ASSERT_FALSE(mixer().paths(eng::AudioCall::Kind::PlayEffect).empty());
    EXPECT_FLOAT_EQ(mixer().calls().back().gain, 0.4f);
    // The caller's own gain is multiplied by the setting: 0.5 * 0.4 = 0.2.
    eng::AudioEngine::instance().playEffect("sounds/Jump.ogg", false, 1.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(mixer().calls().back().gain, 0.2f);
    // Held at the ends of the range.
    for (int i = 0; i < 12; ++i) screen->changePercent(settings::kMusic, +1);
    // Seven of the twelve steps take 30 to 100; the other five must leave it there.
    EXPECT_EQ(saved(settings::kMusic.key.name), "100");
    EXPECT_FLOAT_EQ(mixer().musicVolume(), 1.0f);
}

TEST_F(Settings, AReboundKeyWalksTheHeroAndTheOldKeyNoLongerDoes) {
    SettingsLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    screen->showPage(SettingsLayer::Page::keys);
    screen->startBinding(1);  // walk right
    press(eng::KeyCode::L);
    EXPECT_FALSE(screen->isWaitingForKey());
    // The new key replaces the action's whole list instead of joining it.
    EXPECT_EQ(settings::keys().keysOf("right"), std::vector<std::string>{"l"});
    // Binding walk left to "l" swaps: walk right takes walk left's first key.
    screen->startBinding(0);
    press(eng::KeyCode::L);
    EXPECT_EQ(settings::keys().keysOf("left"), std::vector<std::string>{"l"});
    EXPECT_EQ(settings::keys().keysOf("right"), std::vector<std::string>{"left"});
    // L now belongs to walk left, so this swaps a second time and leaves walk right on L for the
    // walk further down.
    screen->startBinding(1);
    press(eng::KeyCode::L);
    // Compares raw text, so it relies on the bindings being stored without spaces.
    EXPECT_EQ(saved(settings::kKeysKey).find("\"right\":[\"l\"]") != std::string::npos, true) << saved(settings::kKeysKey);
    settings::load();  // as the next start reads it
    EXPECT_EQ(settings::keys().keysOf("right"), std::vector<std::string>{"l"});

    writeMap("Level1.tmx", flatGround());
    startLevel(1, 1);
    // A local that has to stay alive through all the walks below, since it is what listens to the
    // keys.
    ControlFingers fingers;
    fingers.listenToKeys();
    step(5);
    // Gives the distance walked over 20 held frames and 5 more after the release. Those last
    // frames let the hero stop, so that one measurement does not run into the next.
    auto walkFor = [&](eng::KeyCode key) {
        const float before = layer->m_hero->position().x;
        eng::Director::instance().injectKey(key, true);
        step(20);
        eng::Director::instance().injectKey(key, false);
        step(5);
        return layer->m_hero->position().x - before;
    };
    EXPECT_GT(walkFor(eng::KeyCode::L), 10.0f);
    EXPECT_FLOAT_EQ(walkFor(eng::KeyCode::Right), 0.0f);
    // The control shows its key to a keyboard player, and so does the pause screen.
    EXPECT_EQ(hintOf(layer->m_rightPicture), "L");
    EXPECT_TRUE(layer->m_rightPicture->children().back()->isVisible());
    layer->menuPauseCallback(nullptr);
    step();
    // Qualified because the local variable `screen` hides the fixture's method of that name.
    ASSERT_EQ(ScreenTest::screen(), "PauseLayer");
    EXPECT_TRUE(anyLabelSays(eng::Director::instance().runningScene(), "L"));
    // The level has to be the running scene again, or the hero would not move in the last walk.
    eng::Director::instance().popScene();
    step();
    // "Reset to defaults" gives the arrow back.
    settings::keys().resetToDefaults();
    // The same listener and level are still in use, so changed bindings must work without a
    // restart.
    EXPECT_GT(walkFor(eng::KeyCode::Right), 10.0f);
}

TEST_F(Settings, AReboundControllerButtonJumpsAndTheOldOneNoLongerDoes) {
    using Button = eng::ControllerKeys::Button;
    // A controller button arrives as a key event that carries a key code as well as the button's
    // number. Here A comes with Space and B with X.
    auto pressPad = [&](Button button, bool down) {
        eng::Director::instance().injectInput(eng::InputEvent::keyEvent(
            button == Button::A ? eng::KeyCode::Space : eng::KeyCode::X, down, int(button)));
        step();
    };
    SettingsLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    screen->showPage(SettingsLayer::Page::keys);
    screen->startBinding(2, true);  // jump, on the controller
    press(eng::KeyCode::X);         // a keyboard key does not bind a controller button
    EXPECT_TRUE(screen->isWaitingForKey());
    // B brings the same key code X that was just ignored; the button number is what makes it
    // count.
    pressPad(Button::B, true);
    pressPad(Button::B, false);
    EXPECT_FALSE(screen->isWaitingForKey());
    EXPECT_EQ(settings::pad().keysOf("jump"), std::vector<std::string>{"b"});
    // Jump took B from fire, so fire received jump's A in exchange and kept its X. The keyboard's
    // list for fire is untouched.
    EXPECT_EQ(settings::pad().keysOf("fire"), (std::vector<std::string>{"a", "x"}));
    EXPECT_EQ(settings::keys().keysOf("fire"), (std::vector<std::string>{"x", "j", "left ctrl"}));

    writeMap("Level1.tmx", flatGround());
    startLevel(1, 1);
    ControlFingers fingers;
    fingers.listenToKeys();
    step(10);
    // Measures the peak and not the final height, because the hero may already be falling when the
    // button is released. The 60 frames afterwards bring him back to the ground before the next
    // try.
    auto riseFor = [&](Button button) {
        const float before = layer->m_hero->position().y;
        float highest = before;
        pressPad(button, true);
        for (int i = 0; i < 15; ++i) {
            step();
            highest = std::max(highest, layer->m_hero->position().y);
        }
        pressPad(button, false);
        step(60);
        return highest - before;
    };
    EXPECT_FLOAT_EQ(riseFor(Button::A), 0.0f);
    EXPECT_GT(riseFor(Button::B), 10.0f);
}

TEST_F(Settings, TheLanguageChangesThePicturesTheTitleShowsAtOnce) {
    show(CCMainMenu::create());
    step();
    CCMainMenu* title = screenLayer<CCMainMenu>();
    ASSERT_NE(title, nullptr);
    // Reads the file by its full path, past the lookup that would swap in a translated picture.
    auto pixelsOf = [&](const std::string& file) {
        eng::Image image;
        EXPECT_TRUE(image.loadFile(assetDir + "/" + file)) << file;
        return image;
    };
    // Captures `title` by reference, so after the reassignment further down it examines the new
    // title.
    auto showsFile = [&](const std::string& file) {
        const eng::Image& shown = title->logo()->texture()->image();
        const eng::Image wanted = pixelsOf(file);
        return shown.width() == wanted.width() && shown.bytes() == wanted.bytes();
    };
    ASSERT_TRUE(showsFile("mainmenu/logo.png"));
    settings::setLanguageCode("zh");
    // No frame runs and no new title is built in between: the picture already on the screen has to
    // change.
    EXPECT_TRUE(showsFile("zh/mainmenu/logo.png"));
    // Also proves that the two logos differ, without which the comparison would show nothing.
    EXPECT_FALSE(showsFile("mainmenu/logo.png"));
    // Every picture with words has its Chinese one.
    EXPECT_NE(eng::FileSystem::instance().resolveAsset("game/pausebox.png")->find("/zh/"), std::string::npos);
    settings::setLanguageCode("en");
    EXPECT_TRUE(showsFile("mainmenu/logo.png"));
    EXPECT_EQ(saved(settings::kLanguageKey), "en");

    // On a French device the title has its translated logo, until English is chosen.
    eng::FakeLanguage french;
    french.setLanguage(eng::Language::French);
    eng::setLanguageSource(&french);
    settings::setLanguageCode("");
    show(CCMainMenu::create());
    step();
    title = screenLayer<CCMainMenu>();
    EXPECT_TRUE(showsFile("mainmenu/logo1.png"));
    SettingsLayer::openOverRunningScene();
    step();
    screenLayer<SettingsLayer>()->changeLanguage(+1);  // the device's -> English
    screenLayer<SettingsLayer>()->close();
    step();
    // `title` is still valid: the settings opened over its scene and did not replace it.
    EXPECT_TRUE(showsFile("mainmenu/logo.png"));
    // The source points at the local `french`, so it must be withdrawn before that object goes.
    eng::setLanguageSource(nullptr);
}

TEST_F(Settings, ALevelThatLosesTheScreenComesBackOnItsPauseScreen) {
    writeMap("Level1.tmx", flatGround());
    startLevel(1, 1);
    step(5);
    AppDelegate app(nullptr);
    // Leaving and returning happen with no frame between them; the pause screen is looked for
    // after the next one.
    app.didEnterBackground();
    app.willEnterForeground();
    step();
    EXPECT_EQ(screen(), "PauseLayer");
    // Once covered, losing the screen again opens nothing more.
    const std::size_t scenes = eng::Director::instance().sceneCount();
    app.didEnterBackground();
    app.willEnterForeground();
    step();
    EXPECT_EQ(eng::Director::instance().sceneCount(), scenes);
    // The control opacity set meanwhile (the settings over the pause screen) holds on return.
    EXPECT_EQ(layer->m_leftPicture->opacity(), 255);
    // Changed while the pause scene covers the level, and checked only once the level is running
    // again.
    settings::setPercent(settings::kControls, 40);
    eng::Director::instance().popScene();
    step();
    EXPECT_EQ(ScreenTest::screen(), "CCGameLayer");
    EXPECT_EQ(layer->m_leftPicture->opacity(), 102);  // 40 % of 255
}

}  // namespace
