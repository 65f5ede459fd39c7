// Moving between the screens around the levels: starting a level scene,
// going to the mode select, opening the shop, and telling the player when a
// screen cannot be opened.
#pragma once

#include <string>

namespace screenFlow {

// Drops the cached pictures that nothing uses any more.
void purge();

// A new level scene for the level the global state names (mode and number)
// replaces the whole scene stack. When the level cannot be built the screen
// stays as it is, says so, and a life spent for the start (`lifeSpent`) is
// given back; false then.
bool startLevel(bool lifeSpent);

// Spends a life and starts the level; with no life held, opens the shop on
// its lives tab instead and spends nothing.
// False when nothing was started (the shop opened, or the level failed to build).
bool startLevelForALife();

// Replaces the whole stack with the mode select. Until the mode select is
// part of the game, adventure level 1 starts instead (no life spent).
// False when that screen cannot be built (the player is told).
bool goToModeSelect();

// Pushes the shop on `tab` (2 lives, 4 keys) over a snapshot of the running
// scene. False, logged, while the shop is not part of the game.
bool openShop(int tab);

// The challenge interlude after a won (`passed`) or lost challenge level,
// cross-fading in; it starts the next or the same level by itself. Until
// the interlude is part of the game the level stays where it stopped.
void showChallengeInterlude(bool passed);

// Plain words shown over the running scene for a few seconds.
void showNotice(const std::string& text);

}  // namespace screenFlow
