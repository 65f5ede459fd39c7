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

// Replaces the whole stack with a new mode select. False when that screen
// cannot be built (the player is told).
bool goToModeSelect();

// Pushes the shop on `tab` (1 characters, 2 lives, 4 keys) over a snapshot
// of the running scene. False when it cannot be built.
bool openShop(int tab);

// The challenge interlude after a won (`passed`) or lost challenge level,
// cross-fading in; it starts the next or the same level by itself.
void showChallengeInterlude(bool passed);

// Plain words shown over the running scene for a few seconds.
void showNotice(const std::string& text);

}  // namespace screenFlow
