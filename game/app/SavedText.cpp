#include "game/app/SavedText.h"

#include <cstdlib>

#include "game/app/LocalDataUtils.h"

int parseSavedInt(const std::string& text) { return std::atoi(text.c_str()); }

int savedInt(const char* key, const char* defaultText) {
    return parseSavedInt(LocalDataUtils::getDataFromSD(key, defaultText));
}

void saveInt(const char* key, int value) {
    LocalDataUtils::saveStringDataToSD(key, std::to_string(value).c_str());
}
