/*
 * Turns key codes into lower-case names and back. keyFromName tries keyName on one code after
 * another, so both directions share the same tables.
 */
#include "engine/input/KeyCode.h"

#include <strings.h>

#include <array>

namespace eng {
namespace {

struct Named {
    KeyCode key;
    const char* name;
};

constexpr std::array kNames = {
    Named{KeyCode::Unknown, "unknown"}, Named{KeyCode::Back, "back"},   Named{KeyCode::Left, "left"},
    Named{KeyCode::Right, "right"},     Named{KeyCode::Up, "up"},       Named{KeyCode::Down, "down"},
    Named{KeyCode::Space, "space"},     Named{KeyCode::Enter, "enter"}, Named{KeyCode::Ctrl, "ctrl"},
    Named{KeyCode::Shift, "shift"},     Named{KeyCode::Tab, "tab"},     Named{KeyCode::F11, "f11"},
};

constexpr const char* kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

const char* keyName(KeyCode key) {
    int k = int(key);
    // Indexing by offset needs A to Z to be consecutive codes: A + 2 gives "c". The digits below
    // follow the same rule.
    if (k >= int(KeyCode::A) && k <= int(KeyCode::Z)) return kLetters[k - int(KeyCode::A)];
    if (k >= int(KeyCode::Num0) && k <= int(KeyCode::Num9)) return kDigits[k - int(KeyCode::Num0)];
    for (const Named& named : kNames)
        if (named.key == key) return named.name;
    return "unknown";
}

KeyCode keyFromName(const char* name) {
    if (!name) return KeyCode::Unknown;
    // The scan stops at Num9, so a code above it could not be found by name. Case is ignored, and
    // a name that matches nothing gives Unknown, as null does.
    for (int k = int(KeyCode::Unknown); k <= int(KeyCode::Num9); ++k)
        if (strcasecmp(name, keyName(KeyCode(k))) == 0) return KeyCode(k);
    return KeyCode::Unknown;
}

}  // namespace eng
