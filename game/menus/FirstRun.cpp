#include "game/menus/FirstRun.h"

#include "engine/storage/KeyValueStore.h"
#include "game/app/SavedValues.h"

bool writeFirstRunDefaults(int totalLevels) {
    using namespace savedKeys;
    if (saved::flag(firstRunDone)) return false;
    // All of them or none: the mark that they are written goes in the same
    // transaction, so a kill never leaves some defaults absent for good.
    eng::store().transaction([&] {
        for (int n = 1; n <= totalLevels; ++n) saved::setText(levelOpen, n, levelOpen.each.firstRun);
        saved::setText(levelOpen, 1, "yes");
        saved::setText(lifeCap, lifeCap.firstRun);
        saved::setText(coin, coin.firstRun);
        saved::setText(mode, mode.firstRun);
        saved::setText(key, key.firstRun);
        for (int n = bossOpen.first; n <= bossOpen.last; ++n) saved::setText(bossOpen, n, bossOpen.each.firstRun);
        saved::setText(selectedMan, selectedMan.firstRun);
        saved::setText(secondManBought, secondManBought.firstRun);
        saved::setFlag(firstRunDone, true);
    });
    return true;
}
