// A window made wider: the mode select lays itself out again for it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "MenuHarness.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/menus/CCSelectMenu.h"
#include "game/menus/adventureMode.h"
#include "game/menus/bossMode.h"

namespace {

class Resize : public MenuHarness {};

TEST_F(Resize, TheModeSelectFollowsTheWindowsNewWidth) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::DisplayOptions window;
    window.width = 800;
    window.height = 480;
    eng::Director& director = eng::Director::instance();
    director.start(window);
    unsetenv("SDL_VIDEODRIVER");
    CCSelectMenu* menu = showSelectMenu();
    adventureMode* page = menu->m_adventurePage;
    page->adjustView(-1);  // a turn under way when the window changes

    SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 1280, 480);
    director.displaySizeChanged();
    const float w = director.visibleSize().width;
    ASSERT_FLOAT_EQ(w, 1280);

    // The mode buttons keep to the right edge, the world in front to the
    // middle of the room left of them, at once.
    const eng::Node* mode1 = menu->m_modeCovers[0]->parent();
    EXPECT_FLOAT_EQ(mode1->position().x, w - mode1->contentSize().width / 2);
    const eng::Node* front = page->m_worldItems[1];
    EXPECT_FLOAT_EQ(front->position().x, 0.5f * (w - mode1->contentSize().width));
    EXPECT_TRUE(page->m_isReady);
    // The lives bar ends at the right edge as before.
    const eng::Node* bar = menu->getChildByTag(CCSelectMenu::kLifeTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->position().x, w - 1.025f * bar->contentSize().width);
}

}  // namespace
