// ControlFingers: keys, pads and scripts pressing the level's on-screen
// controls as a finger on the control's touch zone would, so play feels the
// same as on a phone.
//
// Keys and controller buttons: as the player's bindings say (settings::keys()
// and settings::pad(); by default Left/A and Right/D walk, Up/W/Space jump,
// X/J/Ctrl fire, P taps the pause button; the d-pad walks, A jumps, B or X
// fire, Start pauses), none of it over the revive offer, which the keys
// answer. Each control gets its own finger; it goes down with the first
// key held for it and up with the last one let go. Fingers are injected into
// the director's input queue and reach the level at the next dispatch.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "game/level/ControlZones.h"

namespace eng {
class EventListenerKeyboard;
}

class ControlFingers {
public:
    // Touch ids of the fingers (the mouse is 0, real fingers count from 1).
    static constexpr int kFirstFingerId = 100;
    static constexpr int kPauseFingerId = kFirstFingerId + kControlCount;
    static bool isFingerId(int touchId) { return touchId >= kFirstFingerId && touchId <= kPauseFingerId; }

    // Told of every scripted press and release and pause tap (those of keys
    // are told as the keys), with the frame (counted from 1) in which its
    // finger reaches the level.
    struct Observer {
        std::function<void(Control, bool down, std::uint64_t frame)> control;
        std::function<void(std::uint64_t frame)> pause;
    };

    ControlFingers();
    ~ControlFingers();
    ControlFingers(const ControlFingers&) = delete;
    ControlFingers& operator=(const ControlFingers&) = delete;

    // Listens to the keyboard (after the scenes' own listeners).
    void listenToKeys();
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // A press or release of one control. `sameTick`: called before this tick's
    // input is dispatched (scripts), so the finger lands in this tick;
    // otherwise (from a key handler) it lands in the next one.
    void press(Control control, bool down, bool sameTick);
    // A tap on the pause button.
    void tapPause(bool sameTick);
    // Lifts every finger (the level changed or focus was lost).
    void releaseAll();

    // The control a key (of the keyboard, or of a controller button: padButton
    // >= 0) stands for under the bindings; false for other keys.
    static bool controlForKey(eng::KeyCode key, int padButton, Control& control);

private:
    void onKey(eng::KeyCode key, int padButton, bool down);
    std::uint64_t landingFrame(bool sameTick) const;

    int keysHeld_[kControlCount] = {};
    bool fingerDown_[kControlCount] = {};
    eng::Ptr<eng::EventListenerKeyboard> listener_;
    Observer observer_;
};
