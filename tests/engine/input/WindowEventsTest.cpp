// SDL events turned into ours, on SDL's dummy video driver (no display needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/PlatformError.h"
#include "engine/platform/Window.h"

namespace eng {
namespace {

// Tests queue SDL events by hand and then read them back through the window's pollEvents. The 960
// x 540 window shows a design area 480 units high, so 1.125 pixels make one unit.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this must be set before the window is
        // created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = std::make_unique<Window>("test", 960, 540, false);
        // Creating a window can queue events of its own. They are collected and thrown away so
        // that a test sees only what it pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // SDL copies the event into its queue and returns 1 when it was added; 0 means a filter
    // dropped it and a negative value means an error.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events use different members of the SDL_Event union, so the position
        // has to go into the one that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        push(e);
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowEventsTest, TheLeftMouseButtonIsTouchZeroInDesignUnitsWithYUp) {
    mouse(SDL_MOUSEMOTION, 10, 10);                    // no button: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 480, 540 - 54);         // 54 pixels up = 48 design units
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT);  // other buttons: nothing
    mouse(SDL_MOUSEMOTION, 0, 0);
    mouse(SDL_MOUSEBUTTONUP, 0, 0);
    auto input = window->pollEvents().input;
    ASSERT_EQ(input.size(), 3u);
    EXPECT_EQ(input[0], InputEvent::touch(TouchPhase::Began, 0, {480 / 1.125f, 48}));
    // Window position (0, 0) is the top left corner, which becomes y = 540 / 1.125 = 480 once y
    // points up.
    EXPECT_EQ(input[1], InputEvent::touch(TouchPhase::Moved, 0, {0, 480}));
    EXPECT_EQ(input[2], InputEvent::touch(TouchPhase::Ended, 0, {0, 480}));
}

TEST_F(WindowEventsTest, FingersGetSmallIdsFromOneThatAreReusedOnceFree) {
    finger(SDL_FINGERDOWN, 9001, 0.5f, 1.0f);
    finger(SDL_FINGERDOWN, 9002, 0.0f, 0.0f);
    finger(SDL_FINGERUP, 9001, 0.5f, 1.0f);
    finger(SDL_FINGERDOWN, 9003, 1.0f, 0.5f);
    // Finger 9003 has just taken id 1, freed by 9001, while 9002 still holds id 2. Id 0 stays with
    // the mouse.
    finger(SDL_FINGERMOTION, 4242, 0.1f, 0.1f);  // never went down: nothing
    auto input = window->pollEvents().input;
    ASSERT_EQ(input.size(), 4u);
    EXPECT_EQ(input[0], InputEvent::touch(TouchPhase::Began, 1, {480 / 1.125f, 0}));
    EXPECT_EQ(input[1], InputEvent::touch(TouchPhase::Began, 2, {0, 480}));
    EXPECT_EQ(input[2], InputEvent::touch(TouchPhase::Ended, 1, {480 / 1.125f, 0}));
    EXPECT_EQ(input[3].touchId, 1);
}

TEST_F(WindowEventsTest, KeysMapToOurCodesWithoutAutoRepeat) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // auto-repeat
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_LCTRL);
    key(SDL_KEYDOWN, SDLK_p);
    key(SDL_KEYDOWN, SDLK_LEFT);
    key(SDL_KEYDOWN, SDLK_F1);  // not ours: nothing
    auto input = window->pollEvents().input;
    std::vector<std::string> got;
    for (auto& e : input) got.push_back(std::string(e.pressed ? "down " : "up ") + keyName(e.key));
    // Escape and Backspace both give "back", so its second press appears here only because Escape
    // was released first.
    EXPECT_EQ(got, (std::vector<std::string>{"down back", "up back", "down back", "down ctrl", "down p", "down left"}));
}

TEST_F(WindowEventsTest, F11TogglesFullScreenOnItsPressOnly) {
    key(SDL_KEYDOWN, SDLK_F11);
    // If the release toggled as well, the window would be back in its normal state by the check
    // below.
    key(SDL_KEYUP, SDLK_F11);
    window->pollEvents();
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    key(SDL_KEYDOWN, SDLK_F11);
    window->pollEvents();
    EXPECT_FALSE(window->isFullscreen());
    // The desktop full-screen flag includes the plain full-screen bit, so testing that bit rules
    // out both modes.
    EXPECT_FALSE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(WindowEventsTest, FocusAndQuitAreReported) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    auto events = window->pollEvents();
    EXPECT_TRUE(events.focusLost);
    EXPECT_FALSE(events.quit);
    // The type is still SDL_WINDOWEVENT from above. A restored window is reported as having gained
    // focus.
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    // Clears the window fields before the same union is used for a quit event.
    e = SDL_Event{};
    e.type = SDL_QUIT;
    push(e);
    // One poll gathers both events, and the flags in its result describe that poll alone.
    events = window->pollEvents();
    EXPECT_TRUE(events.focusGained);
    EXPECT_TRUE(events.quit);
}

TEST(WindowWithoutDisplay, IsRefusedRatherThanOpenedInvisibly) {
    // What SDL does with no display: it falls back to its offscreen driver.
    unsetenv("SDL_VIDEODRIVER");
    // SDL lets an environment variable win over a hint of normal priority, so the variable is
    // unset before this.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    try {
        Window window("test", 320, 180, false);
        ADD_FAILURE() << "a window opened with no display";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("no display"), std::string::npos) << error.what();
    }
    // Hints last for the whole process, so this one is reset for the tests that follow.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace eng
