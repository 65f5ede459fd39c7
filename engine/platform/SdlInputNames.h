// SdlInputNames: keyboard keys and game-controller buttons by SDL's names and
// codes, and what they mean to the engine. One table for the window's events,
// for scripted input and for recordings.
//
// Names are SDL's own, compared without regard to case ("return", "escape",
// "left ctrl", "f11"; buttons "a", "b", "back", "start", "dpup", ...).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/platform/ControllerKeys.h"

namespace eng {

// SDL's key code for a key name; 0 when SDL knows no such key.
int sdlKeyFromName(std::string_view name);
// The lower-case SDL name of a key code ("" for 0 or unnamed codes).
std::string sdlKeyName(int sdlKey);
// What a keyboard key means to the engine; Unknown for keys it ignores.
KeyCode keyFromSdlKey(int sdlKey);
// The keyboard key that stands for an engine key (the first of those that give it), 0 for Unknown.
int sdlKeyOf(KeyCode key);

// SDL's number for a controller button name; -1 when SDL knows no such button.
int sdlPadButtonFromName(std::string_view name);
// The lower-case SDL name of a controller button ("" when out of range).
std::string sdlPadButtonName(int sdlButton);
// The buttons that mean something to the engine; nullopt for the others.
std::optional<ControllerKeys::Button> padButtonFromSdl(int sdlButton);
// SDL's number for an engine button (the inverse of padButtonFromSdl).
int sdlPadButtonOf(ControllerKeys::Button button);

}  // namespace eng
