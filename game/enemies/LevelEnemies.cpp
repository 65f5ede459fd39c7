// The enemies of the map's "objects" group: which class each "type" makes,
// and how the map starts one.
#include "game/enemies/CCEnemy.h"
#include "game/level/CCGameMap.h"
#include "game/level/LevelObjects.h"

namespace {

// Draw order of enemies among the map's children.
constexpr int kFireStringZ = 1;
constexpr int kBehindPipesZ = 2;   // flowers and mushroom spawners rise from behind
constexpr int kEnemyZ = 7;

int enemyZOrder(EnemyType type) {
    switch (type) {
    case enemyFireString: return kFireStringZ;
    case enemyAddMushroom:
    case enemyFlower: return kBehindPipesZ;
    default: return kEnemyZ;
    }
}

// The enemy of one "enemy" object, before the map sets its cell and position;
// nullptr for the kinds not built yet.
CCEnemy* makeEnemyOfType(const MapObject&) { return nullptr; }

}  // namespace

CCEnemy* makeLevelEnemy(const MapObject& object) {
    CCEnemy* enemy = makeEnemyOfType(object);
    if (!enemy) return nullptr;
    enemy->setTileCoord(object.cell);
    enemy->setEnemyPos(object.type == "fire_string" ? object.position : object.point);
    return enemy;
}

void launchLevelEnemy(CCGameMap& map, CCEnemy* enemy) {
    enemy->setPosition(enemy->getEnemyPos());
    map.addChild(enemy, enemyZOrder(enemy->getEnemyType()));
    enemy->launchEnemy();
}

CCEnemy* makeBossChild(int, int) { return nullptr; }
