// SystemLanguage: the user's locale, the first set of LC_ALL, LC_MESSAGES and
// LANG (read at each call); English when none is set.
#pragma once

#include "engine/platform/Language.h"

namespace eng {

class SystemLanguage : public LanguageSource {
public:
    Language language() const override;
};

}  // namespace eng
