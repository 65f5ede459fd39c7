// Map operations that the blocks, bullets and enemies code fills. Until
// then: a bumped block does nothing, no bullet is made, and the enemy and
// bullet lists stay empty.
#include "game/level/CCGameMap.h"

void CCGameMap::createNewBullet() {}

void CCGameMap::enemyVSHero() {}

void CCGameMap::bulletVSEnemy() {}

// The rewards come out of their blocks once the power-up carriers exist.
void CCGameMap::showNewMushroom(eng::Vec2, BodyType) {}

void CCGameMap::showAddLifeMushroom(eng::Vec2) {}
