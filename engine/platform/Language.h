// Language: the device's language, behind an interface so tests can set it.
#pragma once

#include <string_view>
#include <vector>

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
// Every code languageFromLocale knows, in its table's order.
std::vector<std::string_view> languageCodes();

// Where the device language comes from: SystemLanguage (the locale) or, in
// tests, FakeLanguage.
class LanguageSource {
public:
    virtual ~LanguageSource() = default;
    virtual Language language() const = 0;
};

// The device language the game sees: the system's unless a test set a source.
// `setLanguageSource(nullptr)` returns to the system; the caller keeps ownership.
Language deviceLanguage();
void setLanguageSource(LanguageSource* source);

}  // namespace eng
