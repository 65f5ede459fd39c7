// Starting a level from the menus: the map must exist, and starting costs a
// life. Every level start in the menus goes through here.
#pragma once

namespace menus {

// Whether the map the level scene would load for `gameMode` (and the global
// state's level numbers) is there; logs the missing file. Checked before a
// life is spent, so a level that cannot be built costs nothing.
bool levelMapExists(int gameMode);

// Spends one life and returns true when the player holds one; otherwise
// opens the shop on its lives tab over the running screen and returns false
// (nothing is spent).
bool spendLifeOrOpenShop();

}  // namespace menus
