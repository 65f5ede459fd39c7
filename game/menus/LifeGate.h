// Starting a level from the menus costs a life.
#pragma once

namespace menus {

// Whether the map the level scene would load for `gameMode` (and the global
// state's level numbers) is there; otherwise the player is told. The
// challenge run checks it before a life is spent on a level that cannot be built.
bool levelMapExists(int gameMode);

// Spends one life and returns true when the player holds one; otherwise
// opens the shop on its lives tab over the running screen and returns false
// (nothing is spent).
bool spendLifeOrOpenShop();

}  // namespace menus
