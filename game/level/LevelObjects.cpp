#include "game/level/LevelObjects.h"

#include "engine/scene/Node.h"

// No dark-cloud kind is built yet: the questions below never meet one.
// Enemies are made in game/enemies/LevelEnemies.cpp, ladders in
// CCGameMapLadders.cpp.

int activeDarkCloudCount(CCGameMap&) { return 0; }

void setDarkCloudPosition(CCGameMap&, float) {}
