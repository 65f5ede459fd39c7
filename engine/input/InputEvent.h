// InputEvent: one raw input event, as the platform reports it and as scripts
// and tests inject it. The director queues these and dispatches them at the
// start of the next tick.
//
// Units: touch locations in design units (y up, origin at the lower-left of
// the visible area). Touch ids: 0 is the mouse, other ids are fingers.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/KeyCode.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct InputEvent {
    enum class Kind { Touch, Key };
    Kind kind = Kind::Touch;

    // Kind::Touch
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 location;

    // Kind::Key
    KeyCode key = KeyCode::Unknown;
    bool pressed = false;
    // The game-controller button that gave the key (a ControllerKeys::Button),
    // -1 when it came from the keyboard.
    int padButton = -1;

    static InputEvent touch(TouchPhase phase, int id, Vec2 location) {
        InputEvent e;
        e.kind = Kind::Touch;
        e.phase = phase;
        e.touchId = id;
        e.location = location;
        return e;
    }
    static InputEvent keyEvent(KeyCode key, bool pressed, int padButton = -1) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        e.pressed = pressed;
        e.padButton = padButton;
        return e;
    }
    bool operator==(const InputEvent&) const = default;
};

}  // namespace eng
