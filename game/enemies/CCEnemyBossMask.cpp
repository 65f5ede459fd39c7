/*
 * Hands the shared boss code two constant tables, its look and its spear attack, and adds a charge
 * split between attackRoll, which winds up, and initAttackRollCallBack, which sets the speed and
 * starts the movement.
 */
#include "game/enemies/CCEnemyBossMask.h"

#include "engine/skeleton/SkeletonNode.h"

namespace {

const SkeletonBossLook kLook{
    .type = enemyBossMask,
    .json = "spine/xiaomaozu.json",
    .atlas = "spine/xiaomaozu.atlas",
    .body = {78, 75},
    .walkAnimation = "walk",
    .mixes = {},
    .deathAnimation = "die1",
    .logsHits = true,
    .breathesWhenDone = true,
};

const BossFireAttack kFire{
    .turnsToHero = false,
    .animation = "dazhao1",
    .animationAt = 0.3f,
    .projectileAt = 0.8f,
    .ahead = 0.6f,
    .aheadByFacing = true,
    .up = 0.21f,
    .projectile = enemyBossMaskFire,
    .releaseAfter = 0.3f,
    .releasesProjectile = true,
};

constexpr float kWindUp = 2.0f;      // s: the bow, then pawing the ground
constexpr float kChargeStep = 5.5f;  // px per frame

}  // namespace

CCEnemyBossMask::CCEnemyBossMask() : CCSkeletonBoss(kLook, kFire) {}

void CCEnemyBossMask::attackSpecial() { attackRoll(); }

void CCEnemyBossMask::attackRoll() {
    m_actionMode = kRolling;
    turnTowardsHero();
    m_actionReady = false;
    // These queue behind one another: the two that do not loop play out, then the last repeats
    // until something replaces it.
    m_skeleton->addAnimation(0, "wanyao", false);
    m_skeleton->addAnimation(0, "wanzhu", false);
    m_skeleton->addAnimation(0, "dazhao2", true);
    after(kWindUp, [this] { initAttackRollCallBack(); });
}

// The charge goes where the hero is now; the boss keeps the way it faced.
void CCEnemyBossMask::initAttackRollCallBack() {
    // A hero who was on the right at the start but on the left after 2.0 s makes the boss face
    // right and move at -5.5 px per frame.
    m_moveOffset = heroIsRightOfMe() ? kChargeStep : -kChargeStep;
    startCollisionSchedule();
}
