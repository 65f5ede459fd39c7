// Language: the device's language, behind an interface so tests can set it.
#pragma once

#include <string_view>

namespace eng {

enum class Language {
    Unknown,
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
    Norwegian,
    Polish,
};

// The language of a POSIX locale name such as "fr_FR.UTF-8" or "pt_BR@euro".
// "C" and "POSIX" mean English; a language not listed above is Unknown.
Language languageFromLocale(std::string_view locale);

class LanguageSource {
public:
    virtual ~LanguageSource() = default;
    virtual Language language() const = 0;
};

// The user's locale: the first set of LC_ALL, LC_MESSAGES, LANG (read at each call).
class SystemLanguage : public LanguageSource {
public:
    Language language() const override;
};

class FakeLanguage : public LanguageSource {
public:
    explicit FakeLanguage(Language language = Language::English) : language_(language) {}
    Language language() const override { return language_; }
    void setLanguage(Language language) { language_ = language; }

private:
    Language language_;
};

// The device language the game sees: the system's unless a test set a source.
// `setLanguageSource(nullptr)` returns to the system; the caller keeps ownership.
Language deviceLanguage();
void setLanguageSource(LanguageSource* source);

}  // namespace eng
