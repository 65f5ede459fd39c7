/*
 * Sets up a skeleton boss from two tables and leaves the fight to the inherited code, overriding
 * just the special attack to send out walkers.
 */
#include "game/enemies/CCEnemyBossTree.h"

namespace {

const SkeletonBossLook kLook{enemyBossTree,
                             "spine/shuzuo.json",
                             "spine/shuzuo.atlas",
                             {76, 84},
                             "walk",
                             {{"huxi", "dazhao2", 0.4f},
                              {"dazhao2", "huxi", 0.4f},
                              {"huxi", "walk", 0.4f},
                              {"walk", "huxi", 0.4f},
                              {"huxi", "dazhao1", 0.4f},
                              {"dazhao1", "huxi", 0.4f}},
                             "die",
                             true,
                             true};

// The brambles leave at its roots, ahead of it, and roll by themselves.
const BossFireAttack kFire{true, "dazhao2", 0.2f, 0.9f, 0.85f, true, 0, enemyBossTreeFire, 0.2f, false};

// This has to stay equal to kTreeKind in CCEnemyBossChild.cpp: there every other value selects the
// cave walker, with its smaller body and different skeleton.
constexpr int kMinionKind = 2;

}  // namespace

CCEnemyBossTree::CCEnemyBossTree() : CCSkeletonBoss(kLook, kFire) {}

void CCEnemyBossTree::attackSpecial() { attackChild(kMinionKind); }
