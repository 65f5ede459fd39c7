/*
 * Maps locale names to languages and answers which language the device uses. deviceLanguage() asks
 * the installed source on each call, or the system when none is set, so a new source counts at
 * once. The source is not owned and must outlive its use.
 */
#include "engine/platform/Language.h"

#include <string>

#include "engine/platform/SystemLanguage.h"

namespace eng {
namespace {

struct LanguageCode {
    std::string_view code;  // ISO 639-1; Norwegian has three
    Language language;
};

constexpr LanguageCode kLanguageCodes[] = {
    {"en", Language::English},   {"zh", Language::Chinese},    {"fr", Language::French},
    {"it", Language::Italian},   {"de", Language::German},     {"es", Language::Spanish},
    {"nl", Language::Dutch},     {"ru", Language::Russian},    {"ko", Language::Korean},
    {"ja", Language::Japanese},  {"hu", Language::Hungarian},  {"pt", Language::Portuguese},
    {"ar", Language::Arabic},    {"no", Language::Norwegian},  {"nb", Language::Norwegian},
    {"nn", Language::Norwegian}, {"pl", Language::Polish},
};

// Returns a reference to the pointer, so setLanguageSource() can assign through it.
LanguageSource*& installedSource() {
    static LanguageSource* source = nullptr;
    return source;
}

}  // namespace

Language languageFromLocale(std::string_view locale) {
    // "pt_BR@euro" is cut at the first separator to "pt"; without a separator the whole name is
    // the code.
    std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    if (code == "C" || code == "POSIX") return Language::English;
    std::string lower;
    // Lowercases ASCII by hand, so the result does not depend on the process locale.
    for (char c : code) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    for (const LanguageCode& entry : kLanguageCodes)
        if (entry.code == lower) return entry.language;
    return Language::Unknown;
}

std::vector<std::string_view> languageCodes() {
    std::vector<std::string_view> codes;
    for (const LanguageCode& entry : kLanguageCodes) codes.push_back(entry.code);
    return codes;
}

Language deviceLanguage() {
    static SystemLanguage system;
    LanguageSource* source = installedSource();
    return source ? source->language() : system.language();
}

void setLanguageSource(LanguageSource* source) { installedSource() = source; }

}  // namespace eng
