/*
 * Turns button presses and stick positions from several controllers into key events, appended to
 * the caller's list. button() and stickX() first drop reports that change nothing for their
 * controller, then pass real changes to hold(), which counts the holders of each button across
 * controllers. Events come from the first hold and the last release alone, so the per-controller
 * state and the shared counts must change together.
 */
#include "engine/platform/ControllerKeys.h"

#include <cstdlib>

namespace eng {
namespace {

KeyCode keyOf(ControllerKeys::Button button) {
    switch (button) {
    case ControllerKeys::Button::DpadLeft: return KeyCode::Left;
    case ControllerKeys::Button::DpadRight: return KeyCode::Right;
    case ControllerKeys::Button::DpadUp: return KeyCode::Up;
    case ControllerKeys::Button::DpadDown: return KeyCode::Down;
    case ControllerKeys::Button::A: return KeyCode::Space;
    case ControllerKeys::Button::B:
    case ControllerKeys::Button::X: return KeyCode::X;
    case ControllerKeys::Button::Start: return KeyCode::P;
    case ControllerKeys::Button::Back: return KeyCode::Back;
    }
    return KeyCode::Unknown;
}

ControllerKeys::Button buttonOfDirection(int direction) {
    return direction < 0 ? ControllerKeys::Button::DpadLeft : ControllerKeys::Button::DpadRight;
}

}  // namespace

void ControllerKeys::hold(Button button, bool held, std::vector<InputEvent>& out) {
    // D-pad left and stick left together make the count 2; releasing one leaves 1 and emits
    // nothing, releasing the other reaches 0 and emits the key-up. A release at 0 is ignored.
    int& count = holders_[button];
    if (held) {
        if (count++ == 0) out.push_back(InputEvent::keyEvent(keyOf(button), true, int(button)));
    } else if (count > 0 && --count == 0) {
        out.push_back(InputEvent::keyEvent(keyOf(button), false, int(button)));
    }
}

void ControllerKeys::button(int controller, Button button, bool pressed, std::vector<InputEvent>& out) {
    bool& down = buttons_[{controller, button}];
    if (down == pressed) return;
    down = pressed;
    hold(button, pressed, out);
}

void ControllerKeys::stickX(int controller, int value, std::vector<InputEvent>& out) {
    int& direction = stick_[controller];
    // Between the thresholds the old direction stands: 17000 presses right, 13000 keeps it, 11000
    // lets go.
    int next = direction;
    if (value <= -kStickPressThreshold) next = -1;
    else if (value >= kStickPressThreshold) next = 1;
    else if (std::abs(value) < kStickReleaseThreshold) next = 0;
    else if ((value < 0) != (direction < 0)) next = 0;  // between thresholds on the other side
    if (next == direction) return;
    // The old side is released before the new one is pressed, so one stick never holds both.
    if (direction) hold(buttonOfDirection(direction), false, out);
    if (next) hold(buttonOfDirection(next), true, out);
    direction = next;
}

void ControllerKeys::removed(int controller, std::vector<InputEvent>& out) {
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        if (it->first.first == controller) {
            if (it->second) hold(it->first.second, false, out);
            it = buttons_.erase(it);
        } else {
            ++it;
        }
    }
    // Must come before the erase, which would forget a direction still counted in holders_.
    stickX(controller, 0, out);
    stick_.erase(controller);
}

}  // namespace eng
