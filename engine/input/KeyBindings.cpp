/*
 * Keeps two tables of actions and their keys, the defaults and the current bindings, and looks
 * keys and actions up by linear search. Names are lowered on the way in, for storing and for
 * searching alike, so plain string comparison is enough. bind edits the current table in place,
 * while assign builds a new table and swaps it in only if it passes isPlayable.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <set>

namespace eng {
namespace {

std::string lower(std::string_view text) {
    std::string result(text);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : result) c = char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::vector<KeyBindings::Binding> lowered(std::vector<KeyBindings::Binding> bindings) {
    for (KeyBindings::Binding& b : bindings) {
        b.action = lower(b.action);
        for (std::string& key : b.keys) key = lower(key);
    }
    return bindings;
}

// No key twice, no action without one.
bool isPlayable(const std::vector<KeyBindings::Binding>& bindings) {
    // Shared by all actions, so a key repeated within one action fails just like one shared by
    // two.
    std::set<std::string> seen;
    for (const KeyBindings::Binding& b : bindings) {
        if (b.keys.empty()) return false;
        for (const std::string& key : b.keys)
            if (key.empty() || !seen.insert(key).second) return false;
    }
    return true;
}

// Lookups return references, so a miss needs an object that outlives the call.
const std::string kNone;
const std::vector<std::string> kNoKeys;

}  // namespace

KeyBindings::KeyBindings(std::vector<Binding> defaults) : defaults_(lowered(std::move(defaults))) {
    assert(isPlayable(defaults_) && "default bindings share a key");
    bindings_ = defaults_;
}

KeyBindings::Binding* KeyBindings::find(std::string_view action) {
    const std::string name = lower(action);
    for (Binding& b : bindings_)
        if (b.action == name) return &b;
    return nullptr;
}

// The reference points into bindings_; copy it before calling bind, assign or resetToDefaults.
const std::string& KeyBindings::actionOf(std::string_view key) const {
    const std::string name = lower(key);
    for (const Binding& b : bindings_)
        if (std::find(b.keys.begin(), b.keys.end(), name) != b.keys.end()) return b.action;
    return kNone;
}

const std::vector<std::string>& KeyBindings::keysOf(std::string_view action) const {
    const std::string name = lower(action);
    for (const Binding& b : bindings_)
        if (b.action == name) return b.keys;
    return kNoKeys;
}

bool KeyBindings::bind(std::string_view action, std::string_view key) {
    Binding* target = find(action);
    const std::string name = lower(key);
    if (!target || name.empty()) return false;
    // Example: with jump on space and fire on ctrl, binding jump to ctrl puts fire on space.
    // Further keys of jump are dropped, not handed over.
    const std::string previous = target->keys.empty() ? std::string() : target->keys.front();
    for (Binding& other : bindings_) {
        if (&other == target) continue;
        auto held = std::find(other.keys.begin(), other.keys.end(), name);
        if (held == other.keys.end()) continue;
        const bool hasPrevious = std::find(other.keys.begin(), other.keys.end(), previous) != other.keys.end();
        if (previous.empty() || hasPrevious) other.keys.erase(held);
        else *held = previous;
    }
    target->keys = {name};
    return true;
}

bool KeyBindings::assign(const std::vector<Binding>& bindings) {
    // Starts from the defaults, not the current bindings, so earlier changes to unnamed actions
    // are lost.
    std::vector<Binding> next = defaults_;
    for (const Binding& given : lowered(bindings)) {
        auto slot = std::find_if(next.begin(), next.end(), [&](const Binding& b) { return b.action == given.action; });
        if (slot == next.end()) return false;
        slot->keys = given.keys;
    }
    // Checked once all keys are in place, so two actions can trade keys. Giving jump fire's
    // default key without naming fire fails, because fire still holds it.
    if (!isPlayable(next)) return false;
    bindings_ = std::move(next);
    return true;
}

}  // namespace eng
