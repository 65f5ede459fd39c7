// The map's boss operations: the factory for what bosses throw (and the few
// things other enemies spawn), and the bridge that falls under a generic boss.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TileMapLayer.h"
#include "game/enemies/CCEnemy.h"
#include "game/enemies/CCEnemyBossCaveFire.h"
#include "game/enemies/CCEnemyBossFire.h"
#include "game/enemies/CCEnemyBossMaskFire.h"
#include "game/enemies/CCEnemyBossTortoiseFire.h"
#include "game/enemies/CCEnemyBossTreeFire.h"
#include "game/enemies/CCEnemyBossWaterFire.h"
#include "game/enemies/CCEnemyBossWaterFire1.h"
#include "game/enemies/CCEnemyBossWaterFire2.h"
#include "game/enemies/CCEnemyMushroom.h"
#include "game/enemies/LevelHazards.h"
#include "game/level/CCGameMap.h"

namespace {

constexpr int kEnemyZ = 7;

// The bridge of a generic-boss level.
constexpr int kBridgeLength = 20;         // cells
constexpr float kBridgeStepDelay = 0.1f;  // s between two cells falling
constexpr eng::Vec2 kBridgeFall{0, -160};
constexpr float kBridgeFallTime = 0.5f;   // s

// Creates the object only; listing, placing and launching are left to the caller. Each kind takes
// just the arguments it needs: the water fire 2 uses all three, the tree fire only `a`, the
// mushroom none. Types without a case here go to makeThrownHazard, whose null result means an
// unknown type.
CCEnemy* makeThrown(EnemyType type, int a, int b, float x) {
    switch (type) {
    case enemyMushroom: return CCEnemyMushroom::create();
    case enemyBossFire: return CCEnemyBossFire::create();
    case enemyBossTortoiseFire: return CCEnemyBossTortoiseFire::create(a);
    case enemyBossWaterFire: return CCEnemyBossWaterFire::create(a, b);
    case enemyBossWaterFire1: return CCEnemyBossWaterFire1::create(a, b);
    case enemyBossWaterFire2: return CCEnemyBossWaterFire2::create(a, b, x);
    case enemyBossCaveFire: return CCEnemyBossCaveFire::create(a, b);
    case enemyBossTreeFire: return CCEnemyBossTreeFire::create(a);
    case enemyBossMaskFire: return CCEnemyBossMaskFire::create(a);
    default: return makeThrownHazard(type);
    }
}

}  // namespace

// Launched last, once the enemy is listed, placed and on the map. The list may grow while
// enemyVSHero or bulletVSEnemy is walking it, which is why those passes go by index and hold their
// own reference to the current enemy.
CCEnemy* CCGameMap::createNewBulletForBoss(eng::Vec2 position, EnemyType type, int a, int b, float x) {
    CCEnemy* enemy = makeThrown(type, a, b, x);
    if (!enemy) return nullptr;
    m_enemies.push_back(enemy);
    enemy->setEnemyPos(position);
    enemy->setPosition(position);
    addChild(enemy, kEnemyZ);
    enemy->launchEnemy();
    return enemy;
}

// m_bridgeStart must already be set: it is the leftmost cell, and the bridge runs 20 cells to the
// right in one row. The cells fall from the right end: i = 19 waits 0.1 s and i = 0 waits 2.0 s,
// so the last is gone after about 2.5 s. A missing tile is skipped without shifting the others'
// times.
void CCGameMap::initBridgeArray() {
    m_bridgeLength = kBridgeLength;
    if (!m_landLayer) return;
    for (int i = kBridgeLength - 1; i >= 0; --i) {
        eng::Vec2 cell(m_bridgeStart.x + float(i), m_bridgeStart.y);
        eng::Sprite* tile = m_landLayer->tileAt(int(cell.x), int(cell.y));
        if (!tile) continue;
        eng::TileMapLayer* land = m_landLayer;
        tile->runAction(eng::Sequence::create({
            eng::DelayTime::create(float(kBridgeLength - i) * kBridgeStepDelay),
            eng::MoveBy::create(kBridgeFallTime, kBridgeFall),
            eng::CallFunc::create([land, cell] { land->removeTileAt(int(cell.x), int(cell.y)); }),
        }));
    }
}
