/*
 * Checks how a locale name becomes a Language, which environment variables decide the system's
 * language, and how deviceLanguage() switches to a source that a test installs. The tests write
 * the real process environment and a shared source pointer, so what one leaves set is there for
 * code that runs later.
 */
#include "engine/platform/Language.h"
#include "engine/platform/FakeLanguage.h"
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace eng {
namespace {

TEST(Language, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        Language language;
    };
    // fra_FR gives Unknown although it starts with "fr", so the language part must match as a
    // whole.
    const Case cases[] = {
        {"fr_FR.UTF-8", Language::French},   {"de_DE@euro", Language::German},
        {"pt_BR", Language::Portuguese},     {"zh_CN.GB18030", Language::Chinese},
        {"nb_NO.UTF-8", Language::Norwegian}, {"nn", Language::Norwegian},
        {"EN_us", Language::English},        {"C", Language::English},
        {"C.UTF-8", Language::English},      {"POSIX", Language::English},
        {"sv_SE", Language::Unknown},        {"", Language::Unknown},
        {"fra_FR", Language::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
}

TEST(Language, SystemLanguageTakesLcAllThenLcMessagesThenLang) {
    ::setenv("LANG", "it_IT.UTF-8", 1);
    ::setenv("LC_MESSAGES", "", 1);
    ::unsetenv("LC_ALL");
    // One object serves all four checks, so language() has to read the environment on each call
    // instead of keeping its first answer.
    SystemLanguage system;
    // LC_MESSAGES is set but empty, and LANG still decides.
    EXPECT_EQ(system.language(), Language::Italian);
    ::setenv("LC_MESSAGES", "ru_RU", 1);
    EXPECT_EQ(system.language(), Language::Russian);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(system.language(), Language::Japanese);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    EXPECT_EQ(system.language(), Language::English);
}

TEST(Language, DeviceLanguageFollowsTheSourceATestSets) {
    ::setenv("LC_ALL", "pl_PL", 1);
    EXPECT_EQ(deviceLanguage(), Language::Polish);
    FakeLanguage fake(Language::Arabic);
    setLanguageSource(&fake);
    EXPECT_EQ(deviceLanguage(), Language::Arabic);
    fake.setLanguage(Language::Korean);
    EXPECT_EQ(deviceLanguage(), Language::Korean);
    // The source is used through its address, so it is taken out before fake leaves the stack.
    setLanguageSource(nullptr);
    EXPECT_EQ(deviceLanguage(), Language::Polish);
}

}  // namespace
}  // namespace eng
