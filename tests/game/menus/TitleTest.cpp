// The title and the mode select: the way between them, the menu music's
// rule, the host messages, the saved mode, and the back key.
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerMultiplex.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/app/CCGlobal.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/HostTransport.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/CCMainMenu.h"
#include "game/menus/CCSelectMenu.h"

namespace {

class Title : public MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        setHostTransport(&host);
        CCSelectMenu::isBgMusicPlay = false;
    }
    void TearDown() override {
        setHostTransport(nullptr);
        MenuHarness::TearDown();
    }
    int menuMusicStarts() {
        int n = 0;
        for (const std::string& path : eng::AudioEngine::instance().recording()->paths(eng::AudioCall::Kind::PlayMusic))
            n += path == "sounds/menu.mp3";
        return n;
    }
    bool told(const char* name) {
        for (const std::string& m : host.messages())
            if (m.find(std::string("\"") + name + "\"") != std::string::npos) return true;
        return false;
    }
    void pressBack() {
        eng::Director::instance().injectKey(eng::KeyCode::Back, true);
        eng::Director::instance().injectKey(eng::KeyCode::Back, false);
        step(2);
    }
    MemoryHostTransport host;
};

TEST_F(Title, PlayLeadsToTheModeSelectHalfASecondLaterAndTheMusicFollowsItsRule) {
    auto playFromTitle = [this] {
        CCMainMenu* title = CCMainMenu::create();
        show(title);
        step();
        title->m_playItem->activate();
        title->m_playItem->activate();  // a second press in the delay starts nothing more
        step(29);
        EXPECT_EQ(runningScreen(), CCMainMenu::kClassName);
        step(2);
        EXPECT_EQ(runningScreen(), CCSelectMenu::kClassName);
    };
    playFromTitle();
    EXPECT_TRUE(told("mainmenuInit"));
    EXPECT_TRUE(told("selectMenuInit"));
    // Since launch nothing said the music plays: the mode select starts it again.
    EXPECT_EQ(menuMusicStarts(), 2);
    EXPECT_TRUE(CCSelectMenu::isBgMusicPlay);
    // Title and back with no level between: the title's music goes on.
    playFromTitle();
    EXPECT_EQ(menuMusicStarts(), 3);
    // After a level the mode select starts it again.
    CCGameLayer::createScene();
    EXPECT_FALSE(CCSelectMenu::isBgMusicPlay);
    showSelectMenu();
    EXPECT_EQ(menuMusicStarts(), 4);
}

TEST_F(Title, TheModeSelectOpensOnTheSavedModeAndAStrangeOneReadsAsAdventure) {
    showSelectMenu();
    for (const auto& [stored, page] : {std::pair{"2", 1}, std::pair{"3", 2}, std::pair{"7", 0}}) {
        save("MODE", stored);
        CCSelectMenu* menu = showSelectMenu();
        EXPECT_EQ(menu->m_pages->enabledIndex(), std::size_t(page)) << stored;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->m_modeCovers[std::size_t(i)]->isVisible(), i != page) << stored;
        EXPECT_EQ(CCGlobal::getGlobalInstance()->m_gameMode, page + 1);
    }
}

TEST_F(Title, TheBackKeyOpensOneExitDialogAndBackAgainClosesIt) {
    showSelectMenu();
    const std::size_t scenes = eng::Director::instance().sceneCount();
    pressBack();
    EXPECT_EQ(runningScreen(), "ExitLayer");
    EXPECT_TRUE(CCGlobal::getGlobalInstance()->m_exitDialogShown);
    EXPECT_EQ(eng::Director::instance().sceneCount(), scenes + 1);
    pressBack();
    EXPECT_EQ(eng::Director::instance().sceneCount(), scenes) << "never a second dialog over the first";
    EXPECT_EQ(runningScreen(), "CCSelectMenu");
    EXPECT_FALSE(CCGlobal::getGlobalInstance()->m_exitDialogShown);
}

}  // namespace
