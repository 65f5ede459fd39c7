#include "game/menus/FirstRun.h"

#include <string>

#include "engine/storage/KeyValueStore.h"
#include "game/app/LocalDataUtils.h"

namespace {

constexpr const char* kDoneKey = "_IS_MENUEXISTED_LOCK";
constexpr int kBossCount = 5;

}  // namespace

bool writeFirstRunDefaults(int totalLevels) {
    eng::KeyValueStore& store = eng::store();
    if (store.getBool(kDoneKey, false)) return false;
    // All of them or none: the mark that they are written goes in the same
    // transaction, so a kill never leaves some defaults absent for good.
    store.transaction([&] {
        for (int n = 1; n <= totalLevels; ++n)
            LocalDataUtils::saveStringDataToSD(("Level" + std::to_string(n)).c_str(), "no");
        LocalDataUtils::saveStringDataToSD("Level1", "yes");
        LocalDataUtils::saveStringDataToSD("LifeLimite", "5");
        LocalDataUtils::saveStringDataToSD("COIN", "300");
        LocalDataUtils::saveStringDataToSD("MODE", "1");
        LocalDataUtils::saveStringDataToSD("KEY", "1");
        for (int n = 1; n <= kBossCount; ++n)
            LocalDataUtils::saveStringDataToSD(("BOSS" + std::to_string(n)).c_str(), "no");
        LocalDataUtils::saveStringDataToSD("SelectedMan", "1");
        LocalDataUtils::saveStringDataToSD("JUDY", "no");
        store.setBool(kDoneKey, true);
    });
    return true;
}
