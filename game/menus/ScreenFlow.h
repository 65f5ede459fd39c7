// Every move between the game's screens: starting a level (and what it costs),
// the title and the mode select, the challenge interludes, the overlays pushed
// over a snapshot of the running scene (shop, result, pause and exit screens)
// and closing them, and telling the player when a screen cannot be opened.
#pragma once

#include <functional>
#include <string>

#include "game/menus/ShopTabs.h"

namespace eng {
class RenderTexture;
class Scene;
}  // namespace eng

namespace screenFlow {

// Drops the cached pictures that nothing uses any more.
void purge();

// Spends one life and returns true when the player holds one; otherwise
// opens the shop on its lives tab over the running screen and returns false
// (nothing is spent).
bool spendLifeOrOpenShop();

// Whether the map the level scene would load for `gameMode` (and the global
// state's level numbers) is there; otherwise the player is told. Checked
// before a life is spent on a level that cannot be built.
bool levelMapExists(int gameMode);

// A new level scene for the level the global state names (mode and number)
// replaces the whole scene stack. When the level cannot be built the screen
// stays as it is, says so, and a life spent for the start (`lifeSpent`) is
// given back; false then.
bool startLevel(bool lifeSpent);

// spendLifeOrOpenShop, then startLevel. False when nothing was started (the
// shop opened, or the level failed to build).
bool startLevelForALife();

// Replaces the whole stack with the title screen.
bool goToTitle();

// Replaces the whole stack with a new mode select, showing `notice` on it
// when given. False when that screen cannot be built (the player is told).
bool goToModeSelect(const char* notice = nullptr);

// From the challenge panel: when the run's level is there and a life is
// spent for it, the run's first interlude cross-fades in. False otherwise.
bool startChallengeRun();

// The challenge interlude after a won (`passed`) or lost challenge level,
// cross-fading in; it starts the next or the same level by itself.
void showChallengeInterlude(bool passed);

// From the interlude: the run's next level, or (the run won, or its level
// cannot be built, which the player is told) the mode select.
void continueChallengeRun(bool runWon);

// Pushes the scene `makeOverlay` builds over a snapshot of the running
// scene. False (nothing pushed) when it builds none.
bool openOverlay(const std::function<eng::Scene*(eng::RenderTexture* snapshot)>& makeOverlay);

// Pushes the shop on `tab` (shopTab::) over a snapshot of the running scene.
// False when it cannot be built.
bool openShop(int tab);

// Closes the overlay on top, back to the scene under it.
void closeOverlay();

// Plain words shown over the running scene for a few seconds.
void showNotice(const std::string& text);

}  // namespace screenFlow
