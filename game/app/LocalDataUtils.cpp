#include "game/app/LocalDataUtils.h"

#include "engine/storage/KeyValueStore.h"

void LocalDataUtils::saveStringDataToSD(const char* key, const char* value) {
    eng::store().setString(key, value ? value : "");
    eng::store().flush();
}

std::string LocalDataUtils::getDataFromSD(const char* key, const char* defaultValue) {
    return eng::store().getString(key, defaultValue ? defaultValue : "");
}

void LocalDataUtils::saveDataToSD(const char* key, int value) {
    eng::store().setInteger(key, value);
    eng::store().flush();
}

int LocalDataUtils::getIntDataFromSD(const char* key, int defaultValue) {
    return eng::store().getInteger(key, defaultValue);
}
