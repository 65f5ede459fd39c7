/*
 * Converts key and controller-button identifiers between SDL's names, SDL's numbers and the
 * engine's own enums, keeping no state between calls. Text goes through SDL's lookup functions,
 * and names coming back are lowered to one case. The two switches that turn SDL codes into engine
 * values are the reference: the reverse lookups search through them, so the two directions cannot
 * disagree on a pairing.
 */
#include "engine/platform/SdlInputNames.h"

#include <SDL.h>

#include <cctype>

namespace eng {
namespace {

std::string lowerCase(const char* text) {
    // A null name becomes an empty string, since building a std::string from null is undefined.
    std::string out = text ? text : "";
    // std::tolower is undefined for negative values other than EOF, which a plain char holding a
    // UTF-8 byte can be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

int sdlKeyFromName(std::string_view name) {
    // The copy supplies the terminating zero that SDL needs and a string_view does not promise.
    return int(SDL_GetKeyFromName(std::string(name).c_str()));
}

std::string sdlKeyName(int sdlKey) { return sdlKey == SDLK_UNKNOWN ? std::string() : lowerCase(SDL_GetKeyName(sdlKey)); }

KeyCode keyFromSdlKey(int key) {
    // Relies on letters being consecutive in both enums: SDLK_c is SDLK_a + 2, so it gives
    // KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Num0) + (key - SDLK_0));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyCode::Ctrl;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::Shift;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_F11: return KeyCode::F11;
    default: return KeyCode::Unknown;
    }
}

int sdlKeyOf(KeyCode key) {
    // One key per engine value outside the letter and digit ranges. Escape stands for Back,
    // although Backspace and AC_BACK also give it. A new engine key in the switch above needs an
    // entry here too, or its reverse lookup ends at SDLK_UNKNOWN.
    constexpr SDL_Keycode kFirstKeys[] = {SDLK_ESCAPE, SDLK_LEFT, SDLK_RIGHT,  SDLK_UP,    SDLK_DOWN,   SDLK_SPACE,
                                          SDLK_RETURN, SDLK_LCTRL, SDLK_LSHIFT, SDLK_TAB, SDLK_F11};
    if (key >= KeyCode::A && key <= KeyCode::Z) return SDLK_a + (int(key) - int(KeyCode::A));
    if (key >= KeyCode::Num0 && key <= KeyCode::Num9) return SDLK_0 + (int(key) - int(KeyCode::Num0));
    for (SDL_Keycode sdl : kFirstKeys)
        if (keyFromSdlKey(sdl) == key) return sdl;
    return SDLK_UNKNOWN;
}

int sdlPadButtonFromName(std::string_view name) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    return button == SDL_CONTROLLER_BUTTON_INVALID ? -1 : int(button);
}

std::string sdlPadButtonName(int sdlButton) {
    if (sdlButton < 0 || sdlButton >= SDL_CONTROLLER_BUTTON_MAX) return {};
    return lowerCase(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(sdlButton)));
}

std::optional<ControllerKeys::Button> padButtonFromSdl(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerKeys::Button::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerKeys::Button::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerKeys::Button::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerKeys::Button::DpadDown;
    case SDL_CONTROLLER_BUTTON_A: return ControllerKeys::Button::A;
    case SDL_CONTROLLER_BUTTON_B: return ControllerKeys::Button::B;
    case SDL_CONTROLLER_BUTTON_X: return ControllerKeys::Button::X;
    case SDL_CONTROLLER_BUTTON_START: return ControllerKeys::Button::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return ControllerKeys::Button::Back;
    default: return std::nullopt;
    }
}

int sdlPadButtonOf(ControllerKeys::Button button) {
    // Trying each SDL number in turn means a new case in padButtonFromSdl is found here without a
    // second table.
    for (int sdl = 0; sdl < SDL_CONTROLLER_BUTTON_MAX; ++sdl)
        if (padButtonFromSdl(sdl) == button) return sdl;
    return -1;
}

}  // namespace eng
