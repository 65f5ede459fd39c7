// Map operations that the bosses code fills. Until then nothing is spawned.
#include "game/level/CCGameMap.h"

CCEnemy* CCGameMap::createNewBulletForBoss(eng::Vec2, EnemyType, int, int, float) { return nullptr; }
