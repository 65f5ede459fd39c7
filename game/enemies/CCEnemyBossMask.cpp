#include "game/enemies/CCEnemyBossMask.h"

#include "engine/skeleton/SkeletonNode.h"

namespace {

const SkeletonBossLook kLook{enemyBossMask, "spine/xiaomaozu.json", "spine/xiaomaozu.atlas", {78, 75}, "walk", {},
                             "die1", true, true};

const BossFireAttack kFire{false, "dazhao1", 0.3f, 0.8f, 0.6f, true, 0.21f, enemyBossMaskFire, 0.3f, true};

constexpr float kWindUp = 2.0f;      // s: the bow, then pawing the ground
constexpr float kChargeStep = 5.5f;  // px per frame

}  // namespace

CCEnemyBossMask::CCEnemyBossMask() : CCSkeletonBoss(kLook, kFire) {}

void CCEnemyBossMask::attackSpecial() { attackRoll(); }

void CCEnemyBossMask::attackRoll() {
    m_actionMode = kRolling;
    turnTowardsHero();
    m_actionReady = false;
    m_skeleton->addAnimation(0, "wanyao", false);
    m_skeleton->addAnimation(0, "wanzhu", false);
    m_skeleton->addAnimation(0, "dazhao2", true);
    after(kWindUp, [this] { initAttackRollCallBack(); });
}

// The charge goes where the hero is now; the boss keeps the way it faced.
void CCEnemyBossMask::initAttackRollCallBack() {
    m_moveOffset = heroIsRightOfMe() ? kChargeStep : -kChargeStep;
    startCollisionSchedule();
}
