// Key bindings: a key does one action at most, whatever is bound.
#include <gtest/gtest.h>

#include "engine/input/KeyBindings.h"

namespace eng {
namespace {

using Keys = std::vector<std::string>;

KeyBindings defaults() { return KeyBindings({{"left", {"left", "a"}}, {"jump", {"up", "w"}}, {"fire", {"x"}}}); }

TEST(KeyBindings, BindingAKeyAnotherActionHasSwapsThemAndResetBringsTheDefaults) {
    struct Case {
        const char* action;
        const char* key;
        Keys left, jump, fire;
    };
    const Case cases[] = {
        {"jump", "K", {"left", "a"}, {"k"}, {"x"}},          // a free key: the action has it alone
        {"jump", "x", {"left", "a"}, {"x"}, {"up"}},         // fire takes jump's first key
        {"jump", "a", {"left", "up"}, {"a"}, {"x"}},         // in the other's place, not at its end
        {"left", "a", {"a"}, {"up", "w"}, {"x"}},            // a key the action had already
        {"fire", "left", {"x", "a"}, {"up", "w"}, {"left"}},
    };
    for (const Case& c : cases) {
        KeyBindings bindings = defaults();
        EXPECT_TRUE(bindings.bind(c.action, c.key));
        EXPECT_EQ(bindings.keysOf("left"), c.left) << c.action << " " << c.key;
        EXPECT_EQ(bindings.keysOf("jump"), c.jump) << c.action << " " << c.key;
        EXPECT_EQ(bindings.keysOf("fire"), c.fire) << c.action << " " << c.key;
        EXPECT_FALSE(bindings.isDefault());
        bindings.resetToDefaults();
        EXPECT_TRUE(bindings.isDefault());
    }
    KeyBindings bindings = defaults();
    EXPECT_FALSE(bindings.bind("walk", "q"));
    EXPECT_FALSE(bindings.bind("jump", ""));
    EXPECT_EQ(bindings.actionOf("W"), "jump");
    EXPECT_EQ(bindings.actionOf("q"), "");
}

TEST(KeyBindings, AssigningRefusesSharedKeysAndUnknownActionsAndKeepsTheRestDefault) {
    KeyBindings bindings = defaults();
    EXPECT_FALSE(bindings.assign({{"jump", {"x"}}}));  // fire keeps x by default
    EXPECT_FALSE(bindings.assign({{"walk", {"q"}}}));
    EXPECT_FALSE(bindings.assign({{"jump", {}}}));
    EXPECT_TRUE(bindings.isDefault());
    EXPECT_TRUE(bindings.assign({{"jump", {"x"}}, {"fire", {"c"}}}));
    EXPECT_EQ(bindings.keysOf("jump"), Keys{"x"});
    EXPECT_EQ(bindings.keysOf("left"), (Keys{"left", "a"}));
}

}  // namespace
}  // namespace eng
