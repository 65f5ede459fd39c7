/*
 * Sets up the shared boss code with two tables, one for the look and one for the bramble attack,
 * and sends out minions as its special.
 */
#include "game/enemies/CCEnemyBossTree.h"

namespace {

const SkeletonBossLook kLook{
    .type = enemyBossTree,
    .json = "spine/shuzuo.json",
    .atlas = "spine/shuzuo.atlas",
    .body = {76, 84},
    .walkAnimation = "walk",
    .mixes = {
        {.from = "huxi", .to = "dazhao2", .seconds = 0.4f},
        {.from = "dazhao2", .to = "huxi", .seconds = 0.4f},
        {.from = "huxi", .to = "walk", .seconds = 0.4f},
        {.from = "walk", .to = "huxi", .seconds = 0.4f},
        {.from = "huxi", .to = "dazhao1", .seconds = 0.4f},
        {.from = "dazhao1", .to = "huxi", .seconds = 0.4f},
    },
    .deathAnimation = "die",
    .logsHits = true,
    .breathesWhenDone = true,
};

// The brambles leave at its roots, ahead of it, and roll by themselves.
const BossFireAttack kFire{
    .turnsToHero = true,
    .animation = "dazhao2",
    .animationAt = 0.2f,
    .projectileAt = 0.9f,
    .ahead = 0.85f,
    .aheadByFacing = true,
    .up = 0,
    .projectile = enemyBossTreeFire,
    .releaseAfter = 0.2f,
    .releasesProjectile = false,
};

// The kind that CCEnemyBossChild draws with the tree look; any other kind gets the cave look.
constexpr int kMinionKind = 2;

}  // namespace

// kFire leaves releasesProjectile off because CCEnemyBossTreeFire starts its own movement at
// launch and ignores a later start.
CCEnemyBossTree::CCEnemyBossTree() : CCSkeletonBoss(kLook, kFire) {}

void CCEnemyBossTree::attackSpecial() { attackChild(kMinionKind); }
