// The saved defaults a new installation starts from, written the first time
// the mode select is built (guarded by "_IS_MENUEXISTED_LOCK"): 300 coins,
// one key, a life cap of 5, character 1, only the first adventure level open.
#pragma once

// Writes the defaults when they have not been written yet; true when it wrote them.
bool writeFirstRunDefaults(int totalLevels);
