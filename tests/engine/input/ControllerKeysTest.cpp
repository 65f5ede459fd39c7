// Game controllers as keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/ControllerKeys.h"
#include "engine/platform/SdlInputNames.h"

namespace eng {
namespace {

using Button = ControllerKeys::Button;

// Turns events into text such as "down left (dpleft)". The pad button is shown beside the key
// because two buttons can give the same key, and the key alone would not tell them apart.
std::vector<std::string> names(const std::vector<InputEvent>& events) {
    std::vector<std::string> result;
    for (const InputEvent& e : events)
        result.push_back(std::string(e.pressed ? "down " : "up ") + keyName(e.key) + " (" +
                         sdlPadButtonName(sdlPadButtonOf(Button(e.padButton))) + ")");
    return result;
}

TEST(ControllerKeys, ButtonsGiveTheGameKeys) {
    struct Case {
        Button button;
        const char* key;
    };
    for (Case c : {Case{Button::DpadLeft, "left"}, Case{Button::DpadRight, "right"}, Case{Button::DpadUp, "up"},
                   Case{Button::DpadDown, "down"}, Case{Button::A, "space"},
                   Case{Button::B, "x"}, Case{Button::X, "x"}, Case{Button::Start, "p"}, Case{Button::Back, "back"}}) {
        // A new object for each case, so no button is still held from the case before.
        ControllerKeys keys;
        std::vector<InputEvent> out;
        keys.button(0, c.button, true, out);
        keys.button(0, c.button, true, out);  // repeated report: no second press
        keys.button(0, c.button, false, out);
        const std::string button = " (" + sdlPadButtonName(sdlPadButtonOf(c.button)) + ")";
        EXPECT_EQ(names(out), (std::vector<std::string>{std::string("down ") + c.key + button,
                                                        std::string("up ") + c.key + button}));
        // The mapping to SDL's buttons and back must return the button it began with.
        EXPECT_EQ(padButtonFromSdl(sdlPadButtonOf(c.button)), c.button);
    }
}

TEST(ControllerKeys, AButtonStaysDownWhileAnyInputHoldsItAndButtonsOfOneKeyAreTwo) {
    ControllerKeys keys;
    std::vector<InputEvent> out;
    // B and X both give the fire key, each as itself (a game may bind them apart).
    keys.button(0, Button::B, true, out);
    keys.button(0, Button::X, true, out);
    keys.button(0, Button::B, false, out);
    EXPECT_EQ(names(out), (std::vector<std::string>{"down x (b)", "down x (x)", "up x (b)"}));
    // This clears only the list of events; pad 0 still holds X, which matters at the end of the
    // test.
    out.clear();
    keys.stickX(0, -20000, out);            // stick left while the d-pad also holds left
    keys.button(1, Button::DpadLeft, true, out);
    // The stick lets go of left, but pad 1's d-pad still holds it, so no release is sent. Left has
    // had one press from two holders.
    keys.stickX(0, 0, out);
    EXPECT_EQ(names(out), (std::vector<std::string>{"down left (dpleft)"}));
    keys.removed(1, out);                   // unplugging lets go of what it held
    // Pad 0 still held X, so its removal sends "up x (x)". The list was not cleared in between and
    // therefore still begins with the press of left.
    keys.removed(0, out);
    EXPECT_EQ(names(out), (std::vector<std::string>{"down left (dpleft)", "up left (dpleft)", "up x (x)"}));
}

TEST(ControllerKeys, TheStickHasHysteresisAndCanSwingAcross) {
    ControllerKeys keys;
    std::vector<InputEvent> out;
    // The press threshold is itself a press, and the release threshold still holds; only a value
    // below it lets go. Between the two the stick keeps its state, so a stick trembling there
    // sends nothing.
    const int press = ControllerKeys::kStickPressThreshold, release = ControllerKeys::kStickReleaseThreshold;
    keys.stickX(0, press - 1, out);    // not far enough
    keys.stickX(0, press, out);        // right
    keys.stickX(0, release, out);      // still right
    keys.stickX(0, release - 1, out);  // centred
    // -32768 is the lowest 16-bit axis value, and its magnitude doesn't fit in 16 bits.
    keys.stickX(0, -32768, out);       // left
    // This one call sends two events, the release of left before the press of right, so the two
    // are never down together.
    keys.stickX(0, 32767, out);        // straight across to right
    EXPECT_EQ(names(out), (std::vector<std::string>{"down right (dpright)", "up right (dpright)", "down left (dpleft)",
                                                    "up left (dpleft)", "down right (dpright)"}));
}

}  // namespace
}  // namespace eng
