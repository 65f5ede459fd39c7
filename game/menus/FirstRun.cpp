#include "game/menus/FirstRun.h"

#include "game/app/SavedValues.h"

bool writeFirstRunDefaults(int totalLevels) {
    using namespace savedKeys;
    if (saved::flag(firstRunDone)) return false;
    // The order is the one installations have always been written in.
    for (int n = 1; n <= totalLevels; ++n) saved::setText(levelOpen, n, levelOpen.each.firstRun);
    saved::setText(levelOpen, 1, "yes");
    saved::setText(lifeCap, lifeCap.firstRun);
    saved::setText(coin, coin.firstRun);
    saved::setText(mode, mode.firstRun);
    saved::setText(key, key.firstRun);
    saved::setFlag(firstRunDone, true);
    for (int n = bossOpen.first; n <= bossOpen.last; ++n) saved::setText(bossOpen, n, bossOpen.each.firstRun);
    saved::setText(selectedMan, selectedMan.firstRun);
    saved::setText(secondManBought, secondManBought.firstRun);
    return true;
}
