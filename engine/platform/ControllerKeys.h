// ControllerKeys: game-controller buttons and the left stick, turned into keys.
//
// D-pad or left stick left/right give Left/Right, d-pad up/down give Up/Down
// (moving between menu buttons), A gives Space (jump), B or X
// give X (fire), Start gives P (pause), Back gives Back. Each key event names
// its button (InputEvent::padButton; the stick counts as the d-pad), so a
// game can bind buttons apart from keys. A button goes down when the first
// input holds it (any controller) and up when the last lets go, so the d-pad
// and the stick never fight. The stick has hysteresis.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class ControllerKeys {
public:
    enum class Button { DpadLeft, DpadRight, DpadUp, DpadDown, A, B, X, Start, Back };
    static constexpr int kButtonCount = 9;

    // Left stick: beyond the first it counts as pushed, back within the second as centred.
    static constexpr int kStickPressThreshold = 16000;    // of 32767
    static constexpr int kStickReleaseThreshold = 12000;  // of 32767

    // `controller` is any id that tells controllers apart. Events are appended to `out`.
    void button(int controller, Button button, bool pressed, std::vector<InputEvent>& out);
    // The stick's horizontal position, -32768 (left) to 32767 (right).
    void stickX(int controller, int value, std::vector<InputEvent>& out);
    // Lets go of everything the controller held.
    void removed(int controller, std::vector<InputEvent>& out);

private:
    void hold(Button button, bool held, std::vector<InputEvent>& out);

    std::map<std::pair<int, Button>, bool> buttons_;  // buttons down
    std::map<int, int> stick_;                        // -1, 0, +1 per controller
    std::map<Button, int> holders_;                   // inputs holding each button
};

}  // namespace eng
