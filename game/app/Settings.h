// Settings: the player's choices (volumes, language, on-screen controls,
// keyboard and controller bindings), saved under the "SETTINGS_*" keys, read
// at start and applied at once when changed.
//
// Every key has its range and default in the catalogue of saved keys; a saved
// value that is absent, not a number or out of range reads as the default, and bindings
// that cannot be read or share a key read as the default bindings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyBindings.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Language.h"
#include "game/app/SavedKeys.h"

namespace settings {

// --- the saved keys (names, ranges and defaults in game/app/SavedKeys.h) --------------
// A value in per cent, changed on the settings screen by `step`.
struct Percent {
    const SavedKey& key;
    int step;
};
inline constexpr Percent kMusic{savedKeys::settingsMusic, 10};
inline constexpr Percent kEffects{savedKeys::settingsEffects, 10};
inline constexpr Percent kControls{savedKeys::settingsControls, 10};  // on-screen control opacity
inline constexpr const char* kLanguageKey = savedKeys::settingsLanguage.name;
inline constexpr const char* kKeysKey = savedKeys::settingsKeys.name;
inline constexpr const char* kPadKey = savedKeys::settingsPad.name;

// The languages the game has pictures for, by code.
struct LanguageChoice {
    const char* code;
    eng::Language language;
};
inline constexpr LanguageChoice kLanguages[] = {{"en", eng::Language::English}, {"zh", eng::Language::Chinese}};

// The bound actions, in the order the settings screen lists them.
inline constexpr const char* kActions[] = {"left", "right", "jump", "fire", "pause", "back"};

// --- reading and changing ---------------------------------------------------------------
int percent(const Percent& setting);
// Saves `value` held to the setting's range and applies it.
void setPercent(const Percent& setting, int value);

// "" (the device's) or a code of kLanguages.
std::string languageCode();
void setLanguageCode(std::string_view code);
// The language the game shows: the chosen one, else the device's.
eng::Language language();

// The bindings in force (read from the store at start, see load()).
eng::KeyBindings& keys();
eng::KeyBindings& pad();
// Saves the bindings as they are now ("" when they are the defaults).
void saveKeys();
void savePad();

// Reads every setting from the store and applies it: volumes, the language
// of the pictures, the bindings. Called at start and after the store changed.
void load();

// --- keys by name --------------------------------------------------------------------
// The SDL name of an engine key as the bindings keep it ("left", "space",
// "left ctrl", "escape"); "" for Unknown.
std::string keyBindingName(eng::KeyCode key);
// The engine key of a binding name; Unknown when the engine knows none.
eng::KeyCode keyFromBindingName(std::string_view name);
// The SDL name of a controller button (eng::Event::padButton) as the
// bindings keep it ("dpleft", "a", "start"); "" for none.
std::string padBindingName(int padButton);
// What a key does under the bindings: a keyboard key's (padButton -1) by
// settings::keys(), a controller button's (eng::Event::padButton) by
// settings::pad(); "" when nothing.
const std::string& actionOf(eng::KeyCode key, int padButton);

// How a key or button is called on screen ("LEFT CTRL", "DPAD LEFT").
std::string shownKeyName(const std::string& name);
// The first key of `action` as shown, of the keyboard or (pad) the controller.
std::string shownFirstKey(std::string_view action, bool pad = false);

// --- JSON, as saved --------------------------------------------------------------------
// {"left":["left","a"],...}; false when `text` is not such an object.
bool parseBindings(std::string_view text, std::vector<eng::KeyBindings::Binding>& out);
std::string bindingsText(const std::vector<eng::KeyBindings::Binding>& bindings);

}  // namespace settings
