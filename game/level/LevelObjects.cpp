#include "game/level/LevelObjects.h"

#include "engine/scene/Node.h"

// No enemy kind is built yet: the makers make nothing, so the
// launchers and the questions below never meet one.

eng::Node* makeLevelEnemy(const MapObject&) { return nullptr; }

void launchLevelEnemy(CCGameMap&, eng::Node*) {}

void resumeLevelEnemy(eng::Node* enemy) { enemy->resume(); }

eng::Node* makeBossChild(int, int) { return nullptr; }

void launchBossChild(eng::Node*) {}

int activeDarkCloudCount(CCGameMap&) { return 0; }

void setDarkCloudPosition(CCGameMap&, float) {}
