/*
 * Maps each saved key's table entry to a store access. Text, number and integer keys go through
 * LocalDataUtils and its read cache, while flags and addToNumber use the store directly. Ranges
 * are applied when a number is read; setNumber writes its value as given.
 */
#include "game/app/SavedValues.h"

#include <algorithm>

#include "engine/storage/KeyValueStore.h"
#include "game/app/LocalDataUtils.h"
#include "game/app/SavedText.h"

namespace saved {
namespace {

// The name comes separately because a family's rule has none of its own.
int numberUnder(const SavedKey& rule, const std::string& name) {
    // The default is parsed from the same text an absent key reads as, so both cases agree.
    const int fallback = parseSavedInt(rule.defaultText);
    const int value =
        parseSavedNumber(LocalDataUtils::getDataFromSD(name.c_str(), rule.defaultText)).value_or(fallback);
    if (value >= rule.low && value <= rule.high) return value;
    // A stored "9" reads as 4 for worldPage (range 1 to 4, nearest end) but as 1 for mode (range 1
    // to 3, default).
    return rule.outOfRange == OutOfRange::asDefault ? fallback : std::clamp(value, rule.low, rule.high);
}

}  // namespace

int number(const SavedKey& key) { return numberUnder(key, key.name); }

int number(const SavedKeyFamily& family, std::initializer_list<int> numbers) {
    return numberUnder(family.each, family.name(numbers));
}

void setNumber(const SavedKey& key, int value) { saveInt(key.name, value); }

void setNumber(const SavedKeyFamily& family, std::initializer_list<int> numbers, int value) {
    saveInt(family.name(numbers).c_str(), value);
}

void addToNumber(const SavedKey& key, int delta) { eng::store().addToDecimal(key.name, delta, key.low, key.high); }

std::string text(const SavedKey& key) { return LocalDataUtils::getDataFromSD(key.name, key.defaultText); }

void setText(const SavedKey& key, const char* value) { LocalDataUtils::saveStringDataToSD(key.name, value); }

bool yes(const SavedKey& key) { return text(key) == "yes"; }

bool yes(const SavedKeyFamily& family, int n) {
    return LocalDataUtils::getDataFromSD(family.name(n).c_str(), family.each.defaultText) == "yes";
}

void setText(const SavedKeyFamily& family, int n, const char* value) {
    LocalDataUtils::saveStringDataToSD(family.name(n).c_str(), value);
}

int integer(const SavedKey& key) { return LocalDataUtils::getIntDataFromSD(key.name, key.defaultValue); }

void setInteger(const SavedKey& key, int value) { LocalDataUtils::saveDataToSD(key.name, value); }

bool flag(const SavedKey& key) { return eng::store().getBool(key.name, key.defaultValue != 0); }

void setFlag(const SavedKey& key, bool value) { eng::store().setBool(key.name, value); }

}  // namespace saved
