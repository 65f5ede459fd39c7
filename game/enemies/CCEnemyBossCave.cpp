/*
 * Describes one skeleton boss as data: a look and a fire attack, both handed to CCSkeletonBoss by
 * the constructor. The only behaviour added here is the special attack, which calls attackChild
 * with a fixed kind.
 */
#include "game/enemies/CCEnemyBossCave.h"

namespace {

// Designated initializers must keep the order in which the struct declares its members. The mixes
// pair every other animation with "huxi" in both directions, 0.2 s out of it and 0.4 s back; no
// pair joins two others directly.
const SkeletonBossLook kLook{
    .type = enemyBossCave,
    .json = "spine/changmaoguai.json",
    .atlas = "spine/changmaoguai.atlas",
    .body = {74, 80},
    .walkAnimation = "running2",
    .mixes = {
        {.from = "huxi", .to = "dazhao2", .seconds = 0.2f},
        {.from = "dazhao2", .to = "huxi", .seconds = 0.4f},
        {.from = "huxi", .to = "running2", .seconds = 0.2f},
        {.from = "running2", .to = "huxi", .seconds = 0.4f},
        {.from = "huxi", .to = "dazhao1", .seconds = 0.2f},
        {.from = "dazhao1", .to = "huxi", .seconds = 0.4f},
    },
    .deathAnimation = "die",
    .logsHits = true,
    .breathesWhenDone = true,
};

// The flame leaves at its feet, ahead of it, and travels by itself.
const BossFireAttack kFire{
    .turnsToHero = true,
    .animation = "dazhao2",
    .animationAt = 0.2f,
    .projectileAt = 0.9f,
    .ahead = 0.85f,
    .aheadByFacing = true,
    .up = 0,
    .projectile = enemyBossCaveFire,
    .releaseAfter = 0.2f,
    .releasesProjectile = false,
};

constexpr int kMinionKind = 1;

}  // namespace

CCEnemyBossCave::CCEnemyBossCave() : CCSkeletonBoss(kLook, kFire) {}

void CCEnemyBossCave::attackSpecial() { attackChild(kMinionKind); }
