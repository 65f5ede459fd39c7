// DeviceInput: what a keyboard, a game controller or the window itself did,
// in SDL's own codes, before the engine turns it into keys (recordings keep it).
#pragma once

namespace eng {

struct DeviceInput {
    enum class Kind { Key, PadButton, Resize };
    Kind kind = Kind::Key;
    int code = 0;         // Key: SDL key code; PadButton: SDL controller button
    bool pressed = false; // Key, PadButton
    int width = 0, height = 0;  // Resize: the window's new size, screen pixels

    bool operator==(const DeviceInput&) const = default;
};

}  // namespace eng
