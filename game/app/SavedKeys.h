// Every key the game keeps in the saved-data store, in one table: its name,
// how its value is stored, the default an absent key reads as, the range a
// number is held in and what the first-run set-up writes. Every reader and
// writer goes through these entries (SavedValues.h), so a key's spelling,
// default and range are changed here and nowhere else.
//
// To add a key: add an entry below (a `SavedKey`, or a `SavedKeyFamily` for
// numbered keys) and read or write it with the functions of SavedValues.h.
#pragma once

#include <climits>
#include <initializer_list>
#include <string>

// How a value is kept in the store.
enum class SavedForm {
    text,     // a word or free text
    number,   // a decimal number kept as text ("%d"), read with a plain conversion
    integer,  // the store's own integer
    flag,     // the store's own boolean, written without the explicit flush
};

// What a stored number outside [low, high] reads as.
enum class OutOfRange {
    nearest,    // the nearest end of the range
    asDefault,  // the default
};

struct SavedKey {
    const char* name = "";
    SavedForm form = SavedForm::text;
    const char* defaultText = "";  // text and number keys: what an absent key reads as
    int defaultValue = 0;          // integer and flag keys: what an absent key reads as
    int low = INT_MIN;             // number keys: the range a read number is held in
    int high = INT_MAX;
    OutOfRange outOfRange = OutOfRange::nearest;
    const char* firstRun = nullptr;  // what the first-run set-up writes (nullptr: nothing)
};

// Numbered keys ("Level7", "AdventureLevelAddLife:2-5"): the prefix, then the
// numbers joined by the separator; each key follows `each` (its name unused).
struct SavedKeyFamily {
    const char* prefix = "";
    int first = 1;  // the numbers the first-run set-up writes (first number only)
    int last = 1;
    SavedKey each;
    const char* separator = "-";

    std::string name(std::initializer_list<int> numbers) const {
        std::string out = prefix;
        const char* between = "";
        for (int n : numbers) {
            out += between;
            out += std::to_string(n);
            between = separator;
        }
        return out;
    }
    std::string name(int n) const { return name({n}); }
};

namespace savedKeys {

inline constexpr int kAdventureLevels = 32;
inline constexpr int kChallengeLevels = 16;
inline constexpr int kBossLevels = 5;
inline constexpr int kWorlds = 4;
inline constexpr int kCharacters = 3;
inline constexpr int kMinShopQuantity = 1;
inline constexpr int kMaxShopQuantity = 10;

// What the player owns.
inline constexpr SavedKey coin{
    .name = "COIN", .form = SavedForm::number, .defaultText = "0", .low = 0, .firstRun = "300"};
inline constexpr SavedKey key{
    .name = "KEY", .form = SavedForm::number, .defaultText = "0", .low = 0, .firstRun = "1"};
// "yes" opens the level; absent reads as locked.
inline constexpr SavedKeyFamily levelOpen{
    .prefix = "Level",
    .first = 1,
    .last = kAdventureLevels,
    .each = {.form = SavedForm::text, .defaultText = "no", .firstRun = "no"}};
// "yes" once the adventure level has been passed: the world map marks its button.
inline constexpr SavedKeyFamily levelPassed{
    .prefix = "PassedLevel",
    .first = 1,
    .last = kAdventureLevels,
    .each = {.form = SavedForm::text, .defaultText = "no"}};
inline constexpr SavedKeyFamily bossOpen{
    .prefix = "BOSS",
    .first = 1,
    .last = kBossLevels,
    .each = {.form = SavedForm::text, .defaultText = "no", .firstRun = "no"}};

// The challenge run, carried across restarts (the run itself checks the level).
inline constexpr SavedKey challengeLevel{
    .name = "CurrentAdventureLevel", .form = SavedForm::number, .defaultText = "1"};
inline constexpr SavedKey challengeLives{
    .name = "CurrentAdventureLife", .form = SavedForm::number, .defaultText = "5"};
// A challenge level's extra-life block: "1" still gives its mushroom, "0" used.
inline constexpr SavedKeyFamily addLifeLeft{
    .prefix = "AdventureLevelAddLife:", .each = {.form = SavedForm::number, .defaultText = "1"}};
inline constexpr SavedKey addLifeSeeded{.name = "_IS_ADDLIFE_LOCK", .form = SavedForm::flag};

// Lives and their regeneration timer.
inline constexpr SavedKey lifeCap{
    .name = "LifeLimite", .form = SavedForm::number, .defaultText = "5", .firstRun = "5"};
inline constexpr SavedKey lives{.name = "key_life", .form = SavedForm::integer, .defaultValue = -1};
inline constexpr SavedKey lifeCountdown{.name = "key_life_time", .form = SavedForm::integer, .defaultValue = -1};
inline constexpr SavedKey lifeMarkTime{.name = "key_life_timeover", .form = SavedForm::text, .defaultText = "0"};
inline constexpr SavedKey lifeMarkDate{.name = "key_biglife", .form = SavedForm::integer, .defaultValue = -1};

// The shop.
inline constexpr SavedKey selectedMan{.name = "SelectedMan",
                                      .form = SavedForm::number,
                                      .defaultText = "1",
                                      .low = 1,
                                      .high = kCharacters,
                                      .firstRun = "1"};
// Character 2 bought ("yes"); empty when absent.
inline constexpr SavedKey secondManBought{.name = "JUDY", .form = SavedForm::text, .firstRun = "no"};
inline constexpr SavedKey lifeQuantity{.name = "StayLife",
                                       .form = SavedForm::number,
                                       .defaultText = "1",
                                       .low = kMinShopQuantity,
                                       .high = kMaxShopQuantity};
inline constexpr SavedKey keyQuantity{.name = "StayKey",
                                      .form = SavedForm::number,
                                      .defaultText = "1",
                                      .low = kMinShopQuantity,
                                      .high = kMaxShopQuantity};

// Pages last shown on the menus.
inline constexpr SavedKey mode{.name = "MODE",
                               .form = SavedForm::number,
                               .defaultText = "1",
                               .low = 1,
                               .high = 3,
                               .outOfRange = OutOfRange::asDefault,
                               .firstRun = "1"};
inline constexpr SavedKey worldPage{
    .name = "STAYSTYLE", .form = SavedForm::number, .defaultText = "1", .low = 1, .high = kWorlds};
inline constexpr SavedKey bossPage{
    .name = "BossPage", .form = SavedForm::number, .defaultText = "1", .low = 1, .high = kBossLevels};
inline constexpr SavedKey firstRunDone{.name = "_IS_MENUEXISTED_LOCK", .form = SavedForm::flag};

// The player's settings (game/app/Settings reads and applies them). A volume
// or opacity that is not a whole number reads as the default as well.
inline constexpr SavedKey settingsMusic{.name = "SETTINGS_MUSIC",
                                        .form = SavedForm::number,
                                        .defaultText = "100",
                                        .low = 0,
                                        .high = 100,
                                        .outOfRange = OutOfRange::asDefault};
inline constexpr SavedKey settingsEffects{.name = "SETTINGS_EFFECTS",
                                          .form = SavedForm::number,
                                          .defaultText = "100",
                                          .low = 0,
                                          .high = 100,
                                          .outOfRange = OutOfRange::asDefault};
// The on-screen controls' opacity in per cent.
inline constexpr SavedKey settingsControls{.name = "SETTINGS_CONTROLS",
                                           .form = SavedForm::number,
                                           .defaultText = "100",
                                           .low = 20,
                                           .high = 100,
                                           .outOfRange = OutOfRange::asDefault};
// "" the device's language, else a code the game has pictures for ("en", "zh").
inline constexpr SavedKey settingsLanguage{.name = "SETTINGS_LANGUAGE", .form = SavedForm::text};
// JSON objects: action -> SDL key (or controller button) names; "" the defaults.
inline constexpr SavedKey settingsKeys{.name = "SETTINGS_KEYS", .form = SavedForm::text};
inline constexpr SavedKey settingsPad{.name = "SETTINGS_PAD", .form = SavedForm::text};

// Every entry above, for checks over the whole table: a new entry goes here too.
inline constexpr const SavedKey* kAllKeys[] = {
    &coin,        &key,         &challengeLevel, &challengeLives, &addLifeSeeded, &lifeCap,
    &lives,       &lifeCountdown, &lifeMarkTime, &lifeMarkDate,   &selectedMan,   &secondManBought,
    &lifeQuantity, &keyQuantity, &mode,          &worldPage,      &bossPage,      &firstRunDone,
    &settingsMusic, &settingsEffects, &settingsControls, &settingsLanguage, &settingsKeys, &settingsPad,
};
inline constexpr const SavedKeyFamily* kAllFamilies[] = {&levelOpen, &levelPassed, &bossOpen, &addLifeLeft};

}  // namespace savedKeys
