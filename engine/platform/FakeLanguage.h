// FakeLanguage: a device language a test sets.
#pragma once

#include "engine/platform/Language.h"

namespace eng {

class FakeLanguage : public LanguageSource {
public:
    explicit FakeLanguage(Language language = Language::English) : language_(language) {}
    Language language() const override { return language_; }
    void setLanguage(Language language) { language_ = language; }

private:
    Language language_;
};

}  // namespace eng
