// KeyCode: the keys the engine reports, whatever device they came from.
//
// Back is the device's back key: Escape or Backspace on a keyboard, the
// controller's Back button. Ctrl is either Control key.
#pragma once

namespace eng {

enum class KeyCode {
    Unknown,
    Back,
    Left, Right, Up, Down,
    Space, Enter, Ctrl, Shift, Tab,
    F11,
    A, B, C, D, E, F, G, H, I, J, K, L, M,
    N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
};

// Lower-case name ("back", "left", "p", "f11", "0"); "unknown" for Unknown.
const char* keyName(KeyCode key);
// The key of a name made by keyName (case-insensitive); Unknown otherwise.
KeyCode keyFromName(const char* name);

}  // namespace eng
