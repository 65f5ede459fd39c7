// Scripted input: one event per line, "FRAME ACTION ...", '#' starts a comment.
//
//   FRAME down left|right|jump|fire     a finger pressed on that control's zone
//   FRAME up left|right|jump|fire       ... and lifted
//   FRAME tap X Y                       a touch that begins and ends at (X, Y)
//   FRAME touch down|move|up ID X Y     one finger of a multi-touch
//   FRAME key back|pause                the device's back key, the pause action
//   FRAME key|keydown|keyup NAME        a keyboard key by its SDL name ("return",
//                                       "escape", "left ctrl"); key = down and up
//   FRAME pad|paddown|padup BUTTON      a controller button by its SDL name ("a",
//                                       "dpup"); the first connects a virtual controller
//   FRAME window WxH                    the window is resized (screen pixels)
//   FRAME app background|foreground     the app loses or regains the screen
//   FRAME clock +SECONDS                the wall clock jumps ahead (with --now),
//                                       at most kMaxClockJumpSeconds at once
//
// While the app is in the background the game does not run, so no frame
// passes: the events after "app background" up to its "app foreground" are
// applied together, in order.
// Frames count from 1; an event of frame F is delivered before frame F runs.
// Points are screen positions in design units, y up. Frames never go down.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/level/ControlZones.h"

// Ten years: a jump the clock of a device could make, and far from what
// the date arithmetic can hold.
constexpr long kMaxClockJumpSeconds = 10L * 366 * 86400;

struct InputEvent {
    enum class Kind {
        controlDown, controlUp, tap, touchDown, touchMove, touchUp, keyPause,
        keyPress, keyDown, keyUp, padPress, padDown, padUp, window,
        appBackground, appForeground, clockJump,
    };

    long frame = 1;
    Kind kind = Kind::tap;
    Control control = Control::left;   // controlDown, controlUp
    int touchId = 0;                   // touchDown, touchMove, touchUp
    eng::Vec2 point;                   // tap and touches, design units
    long seconds = 0;                  // clockJump, whole seconds
    int code = 0;                      // keys: SDL key code; pads: SDL button number
    int width = 0, height = 0;         // window, screen pixels

    bool operator==(const InputEvent&) const = default;
};

// Parses a whole script. `sourceName` names it in errors ("walk.txt:3: ...").
// On bad input returns nullopt and says which line is wrong and why.
std::optional<std::vector<InputEvent>> parseInputScript(std::string_view text,
                                                        std::string_view sourceName,
                                                        std::string& error);

// The phone's back key, as "key back" names it.
int backKeyCode();

// One line in the same format, without the newline; parsing it gives the event back.
std::string formatInputEvent(const InputEvent& event);
