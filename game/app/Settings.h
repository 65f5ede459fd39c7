// Settings: the player's choices (volumes, language, on-screen controls,
// keyboard and controller bindings), saved under the "SETTINGS_*" keys, read
// at start and applied at once when changed.
//
// Every key has its range and default in the tables below; a saved value that
// is absent, not a number or out of range reads as the default, and bindings
// that cannot be read or share a key read as the default bindings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyBindings.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Language.h"

namespace settings {

// --- the saved keys ---------------------------------------------------------------
// A value in per cent, changed on the settings screen by `step`.
struct Percent {
    const char* key;
    int lowest, highest, fallback, step;
};
inline constexpr Percent kMusic{"SETTINGS_MUSIC", 0, 100, 100, 10};
inline constexpr Percent kEffects{"SETTINGS_EFFECTS", 0, 100, 100, 10};
inline constexpr Percent kControls{"SETTINGS_CONTROLS", 20, 100, 100, 10};  // on-screen control opacity
inline constexpr const char* kLanguageKey = "SETTINGS_LANGUAGE";  // "" the device's, else a code below
inline constexpr const char* kKeysKey = "SETTINGS_KEYS";          // JSON: action -> SDL key names
inline constexpr const char* kPadKey = "SETTINGS_PAD";            // JSON: action -> SDL button names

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
// What the keyboard key does under the bindings: "" when nothing.
const std::string& actionOfKey(eng::KeyCode key);

// --- JSON, as saved --------------------------------------------------------------------
// {"left":["left","a"],...}; false when `text` is not such an object.
bool parseBindings(std::string_view text, std::vector<eng::KeyBindings::Binding>& out);
std::string bindingsText(const std::vector<eng::KeyBindings::Binding>& bindings);

}  // namespace settings
