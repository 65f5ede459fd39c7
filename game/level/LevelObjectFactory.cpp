#include "game/level/LevelObjectFactory.h"

// No enemy or ladder kind is built yet: the makers make nothing, so the
// launchers never receive anything.

eng::Node* makeLevelEnemy(const LevelObjectSpec&) { return nullptr; }

void launchLevelEnemy(CCGameMap&, eng::Node*) {}

eng::Node* makeLevelGadget(const LevelObjectSpec&) { return nullptr; }

void launchLevelGadget(CCGameMap&, eng::Node*) {}
