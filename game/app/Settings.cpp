/*
 * Applies the player's saved settings to the engine and holds the live key and controller
 * bindings. load() pushes volumes, language and both binding sets out of the store; later,
 * setPercent and setLanguageCode save and apply in one call. Bindings work differently: keys() and
 * pad() hand out the live sets, and changes there last only once saveKeys or savePad is called.
 * Input is matched by name: actionOf turns a key or button into its binding name and looks that up
 * in the live set.
 */
#include "game/app/Settings.h"

#include <jansson.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/ControllerKeys.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SdlInputNames.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/SavedValues.h"

namespace settings {
namespace {

using Binding = eng::KeyBindings::Binding;

// The defaults of README's controls table. "escape" is the engine's back key,
// which Backspace (and a phone's back key) also give.
const std::vector<Binding> kDefaultKeys = {
    {"left", {"left", "a"}},          {"right", {"right", "d"}}, {"jump", {"up", "w", "space"}},
    {"fire", {"x", "j", "left ctrl"}}, {"pause", {"p"}},          {"back", {"escape"}},
};
const std::vector<Binding> kDefaultPad = {
    {"left", {"dpleft"}}, {"right", {"dpright"}}, {"jump", {"a"}},
    {"fire", {"b", "x"}}, {"pause", {"start"}},   {"back", {"back"}},
};

// Built on the first call from the default table above, so that call must come after this unit's
// static initialization.
eng::KeyBindings& keyBindings() {
    static eng::KeyBindings bindings(kDefaultKeys);
    return bindings;
}
eng::KeyBindings& padBindings() {
    static eng::KeyBindings bindings(kDefaultPad);
    return bindings;
}

// Whole decimal numbers only: "50" is 50, "50%" or "" is nothing.
bool readWholeNumber(const std::string& text, int& value) {
    // Nine characters at most keep the value within an int, so atoi can't overflow.
    if (text.empty() || text.size() > 9) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])) && !(i == 0 && text[i] == '-')) return false;
    if (text == "-") return false;
    value = std::atoi(text.c_str());
    return true;
}

bool isKnownLanguageCode(std::string_view code) {
    return std::any_of(std::begin(kLanguages), std::end(kLanguages),
                       [&](const LanguageChoice& choice) { return code == choice.code; });
}

// The controller button of an SDL name, when the engine hears it.
std::optional<eng::ControllerKeys::Button> padButtonOfName(std::string_view name) {
    return eng::padButtonFromSdl(eng::sdlPadButtonFromName(name));
}

bool isPadButton(std::string_view name) { return padButtonOfName(name).has_value(); }

// Names the device cannot give become nothing: the binding reads as the default.
bool namesAreKnown(const std::vector<Binding>& bindings, bool forPad) {
    // One unknown name rejects the whole set, not just its own binding.
    for (const Binding& b : bindings)
        for (const std::string& key : b.keys)
            if (forPad ? !isPadButton(key) : keyFromBindingName(key) == eng::KeyCode::Unknown) return false;
    return true;
}

// Escape and Backspace are one engine key: a binding keeps the first name.
std::vector<Binding> withoutSameKeyTwice(std::vector<Binding> bindings) {
    // Shared by all bindings, so a key listed under two actions stays with the earlier one.
    std::vector<eng::KeyCode> seen;
    for (Binding& b : bindings) {
        std::vector<std::string> kept;
        for (std::string& name : b.keys) {
            const eng::KeyCode key = keyFromBindingName(name);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            // Stored under the name keyBindingName gives, since actionOf looks keys up by that
            // same spelling.
            kept.push_back(keyBindingName(key));
        }
        b.keys = std::move(kept);
    }
    return bindings;
}

void loadBindings(eng::KeyBindings& bindings, const SavedKey& key, bool forPad) {
    // Starting from the defaults makes an empty saved text mean "defaults", which is how
    // saveBindings writes them.
    bindings.resetToDefaults();
    const std::string text = saved::text(key);
    if (text.empty()) return;
    std::vector<Binding> read;
    // The order matters: parsing fills the list, the names are checked next, and only then is the
    // live set touched.
    if (parseBindings(text, read) && namesAreKnown(read, forPad) &&
        bindings.assign(forPad ? read : withoutSameKeyTwice(read)))
        return;
    ENG_LOG_WARN("saved %s is not a set of bindings; the defaults hold", key.name);
    // Resets again so the result doesn't depend on what a refused assign left behind.
    bindings.resetToDefaults();
}

void saveBindings(const eng::KeyBindings& bindings, const SavedKey& key) {
    // The temporary string lives until the whole call ends, so its pointer stays valid for
    // setText.
    saved::setText(key, bindings.isDefault() ? "" : bindingsText(bindings.bindings()).c_str());
}

void applyVolumes() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.setMusicVolume(float(percent(kMusic)) / 100.0f);
    audio.setEffectVolume(float(percent(kEffects)) / 100.0f);
}

void applyLanguage() {
    // Pictures with words in Chinese stand in a folder of their own.
    const std::string folder = language() == eng::Language::Chinese ? "zh" : "";
    eng::FileSystem& files = eng::FileSystem::instance();
    // Skips the texture reload when the folder stays the same.
    if (files.languageFolder() == folder) return;
    // Set first, so the reload runs with the new folder in place.
    files.setLanguageFolder(folder);
    eng::TextureCache::instance().reloadChangedFiles();
}

}  // namespace

// Reads the raw text instead of using saved::number, which takes "abc" as 0 and "50%" as 50. For a
// volume, 0 is in range and would mean silence; here both texts give the default of 100.
int percent(const Percent& setting) {
    const SavedKey& key = setting.key;
    int fallback = 0, value = 0;
    readWholeNumber(key.defaultText, fallback);
    if (!readWholeNumber(eng::store().getString(key.name, ""), value)) return fallback;
    return value < key.low || value > key.high ? fallback : value;
}

void setPercent(const Percent& setting, int value) {
    // Clamps where percent() falls back: setting the controls to 5 stores 20, while a stored "5"
    // reads as 100.
    saved::setNumber(setting.key, std::clamp(value, setting.key.low, setting.key.high));
    applyVolumes();
}

std::string languageCode() {
    std::string code = saved::text(savedKeys::settingsLanguage);
    return isKnownLanguageCode(code) ? code : std::string();
}

void setLanguageCode(std::string_view code) {
    // A string_view need not end in NUL, hence the copy. An unknown code is saved as "", which
    // also clears an earlier choice.
    saved::setText(savedKeys::settingsLanguage, isKnownLanguageCode(code) ? std::string(code).c_str() : "");
    applyLanguage();
}

eng::Language language() {
    const std::string code = languageCode();
    for (const LanguageChoice& choice : kLanguages)
        if (code == choice.code) return choice.language;
    return eng::deviceLanguage();
}

eng::KeyBindings& keys() { return keyBindings(); }
eng::KeyBindings& pad() { return padBindings(); }
void saveKeys() { saveBindings(keyBindings(), savedKeys::settingsKeys); }
void savePad() { saveBindings(padBindings(), savedKeys::settingsPad); }

// Can be called again: binding changes that were not saved are then replaced by the stored ones.
void load() {
    applyVolumes();
    applyLanguage();
    loadBindings(keyBindings(), savedKeys::settingsKeys, false);
    loadBindings(padBindings(), savedKeys::settingsPad, true);
}

std::string keyBindingName(eng::KeyCode key) { return eng::sdlKeyName(eng::sdlKeyOf(key)); }

eng::KeyCode keyFromBindingName(std::string_view name) { return eng::keyFromSdlKey(eng::sdlKeyFromName(name)); }

std::string padBindingName(int padButton) {
    // Checked before the cast to Button; a number outside the range gives an empty name.
    if (padButton < 0 || padButton >= eng::ControllerKeys::kButtonCount) return {};
    return eng::sdlPadButtonName(eng::sdlPadButtonOf(eng::ControllerKeys::Button(padButton)));
}

const std::string& actionOf(eng::KeyCode key, int padButton) {
    // A button number of 0 or more selects the controller and the key is ignored; a negative one
    // means a keyboard key.
    if (padButton >= 0) return padBindings().actionOf(padBindingName(padButton));
    return keyBindings().actionOf(keyBindingName(key));
}

std::string shownKeyName(const std::string& name) {
    struct Shown {
        const char* name;
        const char* shown;
    };
    constexpr Shown kPadNames[] = {{"dpleft", "DPAD LEFT"}, {"dpright", "DPAD RIGHT"}, {"dpup", "DPAD UP"},
                                   {"dpdown", "DPAD DOWN"}};
    for (const Shown& s : kPadNames)
        if (name == s.name) return s.shown;
    std::string text = name;
    // toupper is undefined for negative values, hence the cast. "left ctrl" becomes "LEFT CTRL".
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string shownFirstKey(std::string_view action, bool pad) {
    const std::vector<std::string>& names = (pad ? padBindings() : keyBindings()).keysOf(action);
    return names.empty() ? std::string() : shownKeyName(names.front());
}

// Expects an object whose members are non-empty arrays of strings. On false, out may hold part of
// the bindings, so callers must not use it.
bool parseBindings(std::string_view text, std::vector<Binding>& out) {
    out.clear();
    json_error_t error;
    json_t* root = json_loadb(text.data(), text.size(), 0, &error);
    // A text that fails to parse gives a null root, which json_is_object rejects and json_decref
    // ignores.
    if (!json_is_object(root)) {
        json_decref(root);
        return false;
    }
    bool ok = true;
    const char* action = nullptr;
    json_t* list = nullptr;
    json_object_foreach(root, action, list) {
        if (!json_is_array(list) || json_array_size(list) == 0) {
            ok = false;
            // Leaves only the loop, so the root is still released below.
            break;
        }
        Binding binding{action, {}};
        std::size_t index = 0;
        json_t* name = nullptr;
        json_array_foreach(list, index, name) {
            if (!json_is_string(name)) ok = false;
            else binding.keys.emplace_back(json_string_value(name));
        }
        out.push_back(std::move(binding));
    }
    json_decref(root);
    return ok;
}

std::string bindingsText(const std::vector<Binding>& bindings) {
    json_t* root = json_object();
    for (const Binding& b : bindings) {
        json_t* list = json_array();
        // The _new calls take over the reference they are given, so releasing the root frees the
        // whole tree.
        for (const std::string& key : b.keys) json_array_append_new(list, json_string(key.c_str()));
        json_object_set_new(root, b.action.c_str(), list);
    }
    // Keeps the order of the bindings, which decides who keeps a shared key on the next load. The
    // returned buffer is the caller's to free.
    char* dumped = json_dumps(root, JSON_COMPACT | JSON_PRESERVE_ORDER);
    std::string text = dumped ? dumped : "{}";
    std::free(dumped);
    json_decref(root);
    return text;
}

}  // namespace settings
