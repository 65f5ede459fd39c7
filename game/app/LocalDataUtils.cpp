#include "game/app/LocalDataUtils.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/storage/KeyValueStore.h"

namespace {

// What the game has read, so a value read every frame costs no query. Keyed
// by key and default together ("key\0default"); emptied whenever the store's
// revision moves (any write, by anyone, or another store in use).
struct ReadCache {
    std::uint64_t storeRevision = 0;
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, int> integers;

    eng::KeyValueStore& store() {
        eng::KeyValueStore& current = eng::store();
        if (current.revision() != storeRevision) {
            storeRevision = current.revision();
            texts.clear();
            integers.clear();
        }
        return current;
    }
};

ReadCache& cache() {
    static ReadCache reads;
    return reads;
}

std::string cacheKey(const char* key, const std::string& defaultValue) {
    std::string k = key;
    k.push_back('\0');
    return k + defaultValue;
}

// Folds the log into the file only when the save changed something.
void write(auto&& set) {
    eng::KeyValueStore& store = cache().store();
    const std::uint64_t before = store.revision();
    set(store);
    if (store.revision() != before) store.flush();
}

}  // namespace

void LocalDataUtils::saveStringDataToSD(const char* key, const char* value) {
    write([&](eng::KeyValueStore& store) { store.setString(key, value ? value : ""); });
}

std::string LocalDataUtils::getDataFromSD(const char* key, const char* defaultValue) {
    ReadCache& reads = cache();
    eng::KeyValueStore& store = reads.store();
    const std::string fallback = defaultValue ? defaultValue : "";
    auto [entry, inserted] = reads.texts.try_emplace(cacheKey(key, fallback));
    if (inserted) entry->second = store.getString(key, fallback);
    return entry->second;
}

void LocalDataUtils::saveDataToSD(const char* key, int value) {
    write([&](eng::KeyValueStore& store) { store.setInteger(key, value); });
}

int LocalDataUtils::getIntDataFromSD(const char* key, int defaultValue) {
    ReadCache& reads = cache();
    eng::KeyValueStore& store = reads.store();
    auto [entry, inserted] = reads.integers.try_emplace(cacheKey(key, std::to_string(defaultValue)));
    if (inserted) entry->second = store.getInteger(key, defaultValue);
    return entry->second;
}
