// The game's saved data, over the engine's persistent key-value store.
//
// The save operations are on disk when they return, or, inside a store batch
// (a game frame, a transaction), when the batch ends; the getters return
// the default when the key is absent. Reads are cached (a value read every
// frame costs no query) until the store's next write, by anyone.
#pragma once

#include <string>

class LocalDataUtils {
public:
    static void saveStringDataToSD(const char* key, const char* value);
    static std::string getDataFromSD(const char* key, const char* defaultValue);
    static void saveDataToSD(const char* key, int value);
    static int getIntDataFromSD(const char* key, int defaultValue);
    static void saveHighScoreDataFromSD(const char* key, int value) { saveDataToSD(key, value); }
    static int getHighScoreDataFromSD(const char* key, int defaultValue) {
        return getIntDataFromSD(key, defaultValue);
    }
};
