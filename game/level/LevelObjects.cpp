#include "game/level/LevelObjects.h"

#include "engine/scene/Node.h"

// No ladder or dark-cloud kind is built yet: the maker makes nothing, so the
// launcher and the questions below never meet one. Enemies are made in
// game/enemies/LevelEnemies.cpp.

eng::Node* makeLevelGadget(const MapObject&) { return nullptr; }

void launchLevelGadget(CCGameMap&, eng::Node*) {}

eng::Vec2 ladderOffset(eng::Node*) { return {0, 0}; }

int activeDarkCloudCount(CCGameMap&) { return 0; }

void setDarkCloudPosition(CCGameMap&, float) {}
