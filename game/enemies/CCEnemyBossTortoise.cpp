/*
 * Hands the shared boss code two tables, for its look and its spitting, and adds a rolling attack.
 * attackRoll clears m_actionReady and sets two timers, and the later one calls
 * initAttackRollCallBack, which aims and starts the roll. No direction is chosen before that
 * second timer.
 */
#include "game/enemies/CCEnemyBossTortoise.h"

namespace {

const SkeletonBossLook kLook{
    .type = enemyBossTortoise,
    .json = "spine/guiguai2.json",
    .atlas = "spine/guiguai2.atlas",
    .body = {73, 80},
    .walkAnimation = "run",
    .mixes = {
        {.from = "huxi", .to = "dazhao2", .seconds = 0.2f},
        {.from = "dazhao2", .to = "huxi", .seconds = 0.4f},
        {.from = "huxi", .to = "run", .seconds = 0.4f},
        {.from = "run", .to = "huxi", .seconds = 0.4f},
        {.from = "huxi", .to = "dazhao1", .seconds = 0.2f},
        {.from = "dazhao1", .to = "huxi", .seconds = 0.4f},
    },
    .deathAnimation = "die",
    .logsHits = false,
    .breathesWhenDone = false,
};

// It spits without turning, from just left of its beak.
const BossFireAttack kFire{
    .turnsToHero = false,
    .animation = "dazhao2",
    .animationAt = 0.3f,
    .projectileAt = 0.8f,
    .ahead = 0.25f,
    .aheadByFacing = false,
    .up = 0.675f,
    .projectile = enemyBossTortoiseFire,
    .releaseAfter = 0.3f,
    .releasesProjectile = true,
};

constexpr float kWindUpAt = 0.2f;   // s after the attack starts
constexpr float kRollAt = 0.8f;     // s
constexpr float kRollStep = 10.5f;  // px per frame

}  // namespace

CCEnemyBossTortoise::CCEnemyBossTortoise() : CCSkeletonBoss(kLook, kFire) {}

void CCEnemyBossTortoise::attackSpecial() { attackRoll(); }

void CCEnemyBossTortoise::attackRoll() {
    m_actionReady = false;
    // Both delays count from the start of the attack, so the wind-up shows for 0.6 s, from 0.2 s
    // to 0.8 s.
    after(kWindUpAt, [this] { playLooping("dazhao1"); });
    after(kRollAt, [this] {
        playLooping("gundong");
        initAttackRollCallBack();
    });
}

void CCEnemyBossTortoise::initAttackRollCallBack() {
    m_actionMode = kRolling;
    // Asked once and used for both the facing and the step, so the two agree; a hero on the left
    // gives -10.5 px per frame.
    const bool right = heroIsRightOfMe();
    faceRight(right);
    m_moveOffset = right ? kRollStep : -kRollStep;
    startCollisionSchedule();
}
