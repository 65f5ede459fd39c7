/*
 * Turns the process's locale variables into a Language; a variable set to nothing is passed over
 * like an unset one.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>

namespace eng {

Language SystemLanguage::language() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return languageFromLocale(value);
    }
    return Language::English;
}

}  // namespace eng
