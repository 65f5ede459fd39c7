#include "game/app/Settings.h"

#include <jansson.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

namespace settings {
namespace {

using Binding = eng::KeyBindings::Binding;

// The defaults of README's controls table.
const std::vector<Binding> kDefaultKeys = {
    {"left", {"left", "a"}},          {"right", {"right", "d"}}, {"jump", {"up", "w", "space"}},
    {"fire", {"x", "j", "left ctrl"}}, {"pause", {"p"}},          {"back", {"escape", "backspace"}},
};
const std::vector<Binding> kDefaultPad = {
    {"left", {"dpleft"}}, {"right", {"dpright"}}, {"jump", {"a"}},
    {"fire", {"b", "x"}}, {"pause", {"start"}},   {"back", {"back"}},
};
// Controller buttons a binding may name (SDL's names).
constexpr const char* kPadButtons[] = {"a",  "b",       "x",           "y",          "back",
                                       "start", "leftshoulder", "rightshoulder", "dpup", "dpdown",
                                       "dpleft", "dpright", "leftstick", "rightstick", "guide"};

// Engine keys whose SDL name is not the engine's own.
struct Renamed {
    eng::KeyCode key;
    const char* name;
};
constexpr Renamed kSdlNames[] = {
    {eng::KeyCode::Back, "escape"}, {eng::KeyCode::Ctrl, "left ctrl"}, {eng::KeyCode::Shift, "left shift"},
    {eng::KeyCode::Enter, "return"},
};
// Further SDL names that reach the same engine key.
constexpr Renamed kSdlAliases[] = {
    {eng::KeyCode::Back, "backspace"}, {eng::KeyCode::Ctrl, "right ctrl"},
    {eng::KeyCode::Shift, "right shift"}, {eng::KeyCode::Enter, "keypad enter"},
};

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

bool isPadButton(std::string_view name) {
    return std::any_of(std::begin(kPadButtons), std::end(kPadButtons), [&](const char* b) { return name == b; });
}

// Names the device cannot give become nothing: the binding reads as the default.
bool namesAreKnown(const std::vector<Binding>& bindings, bool forPad) {
    for (const Binding& b : bindings)
        for (const std::string& key : b.keys)
            if (forPad ? !isPadButton(key) : keyFromBindingName(key) == eng::KeyCode::Unknown) return false;
    return true;
}

// Escape and Backspace are one engine key: a binding keeps the first name.
std::vector<Binding> withoutSameKeyTwice(std::vector<Binding> bindings) {
    std::vector<eng::KeyCode> seen;
    for (Binding& b : bindings) {
        std::vector<std::string> kept;
        for (std::string& name : b.keys) {
            const eng::KeyCode key = keyFromBindingName(name);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            kept.push_back(keyBindingName(key));
        }
        b.keys = std::move(kept);
    }
    return bindings;
}

void loadBindings(eng::KeyBindings& bindings, const char* key, bool forPad) {
    bindings.resetToDefaults();
    const std::string text = eng::store().getString(key, "");
    if (text.empty()) return;
    std::vector<Binding> read;
    if (parseBindings(text, read) && namesAreKnown(read, forPad) &&
        bindings.assign(forPad ? read : withoutSameKeyTwice(read)))
        return;
    ENG_LOG_WARN("saved %s is not a set of bindings; the defaults hold", key);
    bindings.resetToDefaults();
}

void saveBindings(const eng::KeyBindings& bindings, const char* key) {
    eng::store().setString(key, bindings.isDefault() ? std::string() : bindingsText(bindings.bindings()));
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
    if (files.languageFolder() == folder) return;
    files.setLanguageFolder(folder);
    eng::TextureCache::instance().reloadChangedFiles();
}

}  // namespace

int percent(const Percent& setting) {
    int value = 0;
    if (!readWholeNumber(eng::store().getString(setting.key, ""), value)) return setting.fallback;
    return value < setting.lowest || value > setting.highest ? setting.fallback : value;
}

void setPercent(const Percent& setting, int value) {
    eng::store().setString(setting.key, std::to_string(std::clamp(value, setting.lowest, setting.highest)));
    applyVolumes();
}

std::string languageCode() {
    std::string code = eng::store().getString(kLanguageKey, "");
    return isKnownLanguageCode(code) ? code : std::string();
}

void setLanguageCode(std::string_view code) {
    eng::store().setString(kLanguageKey, isKnownLanguageCode(code) ? code : std::string_view());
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
void saveKeys() { saveBindings(keyBindings(), kKeysKey); }
void savePad() { saveBindings(padBindings(), kPadKey); }

void load() {
    applyVolumes();
    applyLanguage();
    loadBindings(keyBindings(), kKeysKey, false);
    loadBindings(padBindings(), kPadKey, true);
}

std::string keyBindingName(eng::KeyCode key) {
    if (key == eng::KeyCode::Unknown) return {};
    for (const Renamed& renamed : kSdlNames)
        if (renamed.key == key) return renamed.name;
    return eng::keyName(key);
}

eng::KeyCode keyFromBindingName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto* table : {&kSdlNames, &kSdlAliases})
        for (const Renamed& renamed : *table)
            if (lower == renamed.name) return renamed.key;
    const eng::KeyCode key = eng::keyFromName(lower.c_str());
    // The engine's own words for these are not SDL key names.
    if (key == eng::KeyCode::Back || key == eng::KeyCode::Ctrl || key == eng::KeyCode::Shift ||
        key == eng::KeyCode::Enter)
        return eng::KeyCode::Unknown;
    return key;
}

const std::string& actionOfKey(eng::KeyCode key) { return keyBindings().actionOf(keyBindingName(key)); }

bool parseBindings(std::string_view text, std::vector<Binding>& out) {
    out.clear();
    json_error_t error;
    json_t* root = json_loadb(text.data(), text.size(), 0, &error);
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
        for (const std::string& key : b.keys) json_array_append_new(list, json_string(key.c_str()));
        json_object_set_new(root, b.action.c_str(), list);
    }
    char* dumped = json_dumps(root, JSON_COMPACT | JSON_PRESERVE_ORDER);
    std::string text = dumped ? dumped : "{}";
    std::free(dumped);
    json_decref(root);
    return text;
}

}  // namespace settings
