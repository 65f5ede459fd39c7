// Helpers for the menu tests on top of ScreenTest: the mode select built as
// the game builds it, taps and swipes through the real input path, and the
// saved values the screens write.
#pragma once

#include <string>

#include "ScreenTest.h"
#include "engine/core/Geometry.h"

class CCSelectMenu;

class MenuHarness : public ScreenTest {
protected:
    // A new mode select running alone (first-run defaults written on a fresh store).
    CCSelectMenu* showSelectMenu();
    // A tap, or a finger sliding from `from` to `to`, then one tick.
    void tap(eng::Vec2 at);
    void swipe(eng::Vec2 from, eng::Vec2 to);
    // The centre of a node on the screen.
    static eng::Vec2 centreOf(const eng::Node* node);
    // The class name of the running scene's main layer.
    static std::string runningScreen();

    static std::string saved(const char* key);
    static void save(const char* key, const std::string& value);
    // The lives held, as saved.
    static int lives();
};
