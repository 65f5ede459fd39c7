/*
 * Describes the boss in tables for the inherited fight and adds the roll. attackSpecial starts it,
 * two timers set at the same moment lead from wind-up to roll, and initAttackRollCallBack picks
 * the direction and starts the motion.
 */
#include "game/enemies/CCEnemyBossTortoise.h"

namespace {

const SkeletonBossLook kLook{enemyBossTortoise,
                             "spine/guiguai2.json",
                             "spine/guiguai2.atlas",
                             {73, 80},
                             "run",
                             {{"huxi", "dazhao2", 0.2f},
                              {"dazhao2", "huxi", 0.4f},
                              {"huxi", "run", 0.4f},
                              {"run", "huxi", 0.4f},
                              {"huxi", "dazhao1", 0.2f},
                              {"dazhao1", "huxi", 0.4f}},
                             "die",
                             false,
                             false};

// It spits without turning, from just left of its beak.
const BossFireAttack kFire{false, "dazhao2", 0.3f, 0.8f, 0.25f, false, 0.675f, enemyBossTortoiseFire, 0.3f, true};

constexpr float kWindUpAt = 0.2f;   // s after the attack starts
constexpr float kRollAt = 0.8f;     // s
constexpr float kRollStep = 10.5f;  // px per frame

}  // namespace

CCEnemyBossTortoise::CCEnemyBossTortoise() : CCSkeletonBoss(kLook, kFire) {}

void CCEnemyBossTortoise::attackSpecial() { attackRoll(); }

void CCEnemyBossTortoise::attackRoll() {
    m_actionReady = false;
    // Both delays count from the attack's start, so the wind-up clip has 0.6 s before the roll
    // replaces it.
    after(kWindUpAt, [this] { playLooping("dazhao1"); });
    after(kRollAt, [this] {
        playLooping("gundong");
        initAttackRollCallBack();
    });
}

void CCEnemyBossTortoise::initAttackRollCallBack() {
    m_actionMode = kRolling;
    // The side is read only now, 0.8 s in, so a hero who crossed over during the wind-up is still
    // rolled at. Mode, facing and step are all set before the collision schedule starts.
    const bool right = heroIsRightOfMe();
    faceRight(right);
    m_moveOffset = right ? kRollStep : -kRollStep;
    startCollisionSchedule();
}
