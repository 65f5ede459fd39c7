// Map operations that the blocks, bullets, ladders and enemies code fills.
// Until then: a bumped block does nothing, no bullet is made, there is no
// ladder to stand on, and the enemy and bullet lists stay empty.
#include "game/level/CCGameMap.h"

int CCGameMap::breakBlock(eng::Vec2 cell, BodyType, int&, int, bool) { return blockTypeAt(cell); }

void CCGameMap::createNewBullet() {}

bool CCGameMap::isHeroInGadget(eng::Vec2, float&) { return false; }

void CCGameMap::enemyVSHero() {}

void CCGameMap::bulletVSEnemy() {}
