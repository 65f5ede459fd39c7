// KeyBindings: which keys (or controller buttons) do each of a game's actions.
//
// Keys and actions are names ("left ctrl", "jump"), compared without regard
// to case and kept in lower case. A key does at most one action: binding a key
// that another action has swaps it, so nothing is ever silently shared.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class KeyBindings {
public:
    struct Binding {
        std::string action;
        std::vector<std::string> keys;  // the first is the one a settings screen shows
        bool operator==(const Binding&) const = default;
    };

    // The actions, in order, with their default keys (no key twice).
    explicit KeyBindings(std::vector<Binding> defaults = {});

    const std::vector<Binding>& bindings() const { return bindings_; }
    const std::vector<Binding>& defaults() const { return defaults_; }
    bool isDefault() const { return bindings_ == defaults_; }

    // The action `key` does; "" when none.
    const std::string& actionOf(std::string_view key) const;
    // The keys of `action` (empty for an unknown action).
    const std::vector<std::string>& keysOf(std::string_view action) const;

    // `action` is done by `key` alone from now on. The action that had `key`
    // takes `action`'s first key in its place, so both stay playable. False
    // (nothing changes) for an unknown action or an empty key.
    bool bind(std::string_view action, std::string_view key);
    // Every action's keys at once: actions not named keep their defaults.
    // False (nothing changes) for an unknown action, an action without keys or
    // a key given twice.
    bool assign(const std::vector<Binding>& bindings);
    void resetToDefaults() { bindings_ = defaults_; }

private:
    Binding* find(std::string_view action);

    std::vector<Binding> defaults_;
    std::vector<Binding> bindings_;
};

}  // namespace eng
