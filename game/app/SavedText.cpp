/*
 * Converts between ints and decimal text, and adds counts without overflow.
 */
#include "game/app/SavedText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game/app/LocalDataUtils.h"

std::optional<int> parseSavedNumber(const std::string& text) {
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll stops at the first non-digit, so "12abc" gives 12.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return int(value);
}

int parseSavedInt(const std::string& text) { return parseSavedNumber(text).value_or(0); }

void saveInt(const char* key, int value) {
    LocalDataUtils::saveStringDataToSD(key, std::to_string(value).c_str());
}

int addToCount(int count, int n) {
    // Compared before adding, because signed overflow is undefined.
    if (n > 0 && count > INT_MAX - n) return INT_MAX;
    if (n < 0 && count < INT_MIN - n) return INT_MIN;
    return count + n;
}
