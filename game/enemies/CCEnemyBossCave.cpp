/*
 * Supplies the data for a skeleton boss and one override; the inherited code runs the fight, with
 * kLook and kFire handed over at construction and attackSpecial sending out walkers.
 */
#include "game/enemies/CCEnemyBossCave.h"

namespace {

const SkeletonBossLook kLook{enemyBossCave,
                             "spine/changmaoguai.json",
                             "spine/changmaoguai.atlas",
                             {74, 80},
                             "running2",
                             {{"huxi", "dazhao2", 0.2f},
                              {"dazhao2", "huxi", 0.4f},
                              {"huxi", "running2", 0.2f},
                              {"running2", "huxi", 0.4f},
                              {"huxi", "dazhao1", 0.2f},
                              {"dazhao1", "huxi", 0.4f}},
                             "die",
                             true,
                             true};

// The flame leaves at its feet, ahead of it, and travels by itself.
const BossFireAttack kFire{true, "dazhao2", 0.2f, 0.9f, 0.85f, true, 0, enemyBossCaveFire, 0.2f, false};

// CCEnemyBossChild draws this kind from the boss's own skeleton at 0.3 scale, and its body
// follows: 74 by 80 becomes 22.2 by 24.
constexpr int kMinionKind = 1;

}  // namespace

CCEnemyBossCave::CCEnemyBossCave() : CCSkeletonBoss(kLook, kFire) {}

void CCEnemyBossCave::attackSpecial() { attackChild(kMinionKind); }
