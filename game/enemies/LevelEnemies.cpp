// The enemies of the map's "objects" group: which class each "type" makes,
// and how the map starts one.

#include "game/enemies/CCEnemy.h"
#include "game/enemies/CCEnemyAddMushroom.h"
#include "game/enemies/CCEnemyBoss.h"
#include "game/enemies/CCEnemyBossCave.h"
#include "game/enemies/CCEnemyBossChild.h"
#include "game/enemies/CCEnemyBossMask.h"
#include "game/enemies/CCEnemyBossTortoise.h"
#include "game/enemies/CCEnemyBossTree.h"
#include "game/enemies/CCEnemyBossWater.h"
#include "game/enemies/CCEnemyFlower.h"
#include "game/enemies/CCEnemyMushroom.h"
#include "game/enemies/CCEnemyTortoise.h"
#include "game/enemies/CCEnemyTortoiseFly.h"
#include "game/enemies/CCEnemyTortoiseRound.h"
#include "game/enemies/CCEnemyTortoiseWUDIRound.h"
#include "game/enemies/LevelHazards.h"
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

// The boss of a "boss..." object; nullptr for other types.
CCEnemy* makeBossOfType(const std::string& type) {
    if (type == "boss") return CCEnemyBoss::create();
    if (type == "boss_tortoise") return CCEnemyBossTortoise::create();
    if (type == "boss_mask") return CCEnemyBossMask::create();
    if (type == "boss_cave") return CCEnemyBossCave::create();
    if (type == "boss_tree") return CCEnemyBossTree::create();
    if (type == "boss_water") return CCEnemyBossWater::create();
    return nullptr;
}

// The enemy of one "enemy" object, before the map sets its cell and position;
// nullptr for a type the game does not know.
CCEnemy* makeEnemyOfType(const MapObject& object) {
    const std::string& type = object.type;
    if (type == "mushroom") return CCEnemyMushroom::create();
    if (type == "flower") return CCEnemyFlower::create();
    if (type == "tortoise") return CCEnemyTortoise::create(wholeProperty(object, "worldType"));
    if (type == "tortoise_round")
        return CCEnemyTortoiseRound::create(wholeProperty(object, "roundDis"), wholeProperty(object, "worldType"));
    if (type == "tortoiseWUDI_round")
        return CCEnemyTortoiseWUDIRound::create(wholeProperty(object, "roundDis"), wholeProperty(object, "worldType"));
    if (type == "tortoise_fly")
        return CCEnemyTortoiseFly::create(wholeProperty(object, "flyDis"), wholeProperty(object, "worldType"));
    if (type == "addmushroom") return CCEnemyAddMushroom::create(wholeProperty(object, "nums"));
    if (CCEnemy* hazard = makeLevelHazard(object)) return hazard;
    return makeBossOfType(type);
}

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
    enemy->setUpdatePhase(frameOrder::kPlacedObjects);
    enemy->launchEnemy();
}

CCEnemy* makeBossChild(int a, int b) { return CCEnemyBossChild::create(a, b); }
