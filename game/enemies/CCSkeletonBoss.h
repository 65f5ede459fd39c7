// CCSkeletonBoss: what the five skeleton bosses share. A boss stands in its
// arena on a skeleton, carries a five-segment health bar, and every 0.1 s,
// when it is free, a selector draws its next action: walk (3 in 10), breathe
// (2 in 10), fire a projectile (3 in 10) or its own special attack (2 in 10).
// Five bullet hits kill it; its death stops the music and passes the level
// 4.3 s after the killing hit.
//
// Steps of an attack still under way when the boss dies do nothing to it.
//
// Units: map pixels, y up; the node's position is the middle of the boss's
// feet; times in seconds; steps in px per frame.
#pragma once

#include <functional>
#include <initializer_list>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "game/enemies/CCBossProjectile.h"
#include "game/enemies/CCEnemy.h"

// A crossfade between two of a boss's animations.
struct BossMix {
    const char* from;
    const char* to;
    float seconds;
};

// How a boss looks and moves.
struct SkeletonBossLook {
    EnemyType type;
    const char* json;
    const char* atlas;
    eng::Size body;
    const char* walkAnimation;
    std::initializer_list<BossMix> mixes;
    const char* deathAnimation;
    bool logsHits;              // writes the hit line on every hit
    bool breathesWhenDone;      // the end of a walk or breath also plays "huxi"
};

// Its fire attack, timed from the attack's start.
struct BossFireAttack {
    bool turnsToHero;
    const char* animation;
    float animationAt;
    float projectileAt;         // when the projectile appears
    float ahead;                // fire point ahead of the feet, in body widths
    bool aheadByFacing;         // ahead the way it faces (else always to its left)
    float up;                   // fire point above the feet, in body heights
    EnemyType projectile;
    float releaseAfter;         // after the projectile appears, the boss is free again
    bool releasesProjectile;    // and sets it flying then
};

class CCSkeletonBoss : public CCEnemy {
public:
    void launchEnemy() override;
    void update(float dt) override;
    void enemyCollistionH() override;
    int checkCollisionWithHero() override;
    void forKilledByHero() override {}
    void forKilledByBullet() override;
    // Its skeleton pauses and resumes with it; a resumed boss picks its
    // moves again.
    void pauseEnemy() override;
    void resumeEnemy() override;

    // --- the action selector -----------------------------------------------------------
    // Starts the selector (one per boss; a dead boss starts none).
    void randomAction();
    void randomActionSchedule(float dt);
    void walk();
    void breathe();
    void attackFire();
    virtual void attackSpecial() = 0;
    void resetActionEndCallBack();
    void initAttackFireCallBack();
    void FirMoveCallBack();
    // The screen edges turn a walk and stop a roll (every 0.1 s once started).
    void collisionSchedule(float dt);
    CCEnemy* addBossBullet();
    void die();

    bool isDead() const { return m_enemyState == stateDead; }

    int m_facing = kBossFacingLeft;
    int m_actionMode = 0;          // kWalking or kRolling
    eng::Vec2 m_firePos;
    eng::Ptr<CCBossProjectile> m_currentFire;
    bool m_actionReady = true;

    static constexpr int kWalking = 0;
    static constexpr int kRolling = 2;

    // Loads the skeleton and its mixes and starts breathing; false when the
    // skeleton does not load.
    bool build();

protected:
    CCSkeletonBoss(const SkeletonBossLook& look, const BossFireAttack& fire);
    void faceRight(bool right);
    void turnTowardsHero();
    bool heroIsRightOfMe() const;
    void startCollisionSchedule();
    // The roll ends: standing, breathing and free.
    void stopRoll();
    // Runs `step` on the boss after `seconds` unless the boss has died by then.
    void after(float seconds, std::function<void()> step);
    void playLooping(const char* name) { playAction(name, true); }
    // The cave and tree special: one or two minions of `kind`, 0.6 s apart,
    // walk out from where the boss stood, the way it faces the hero.
    void attackChild(int kind);
    void addChildCallBack(int kind);
    eng::Vec2 m_spawnPos;

    const SkeletonBossLook& m_look;
    const BossFireAttack& m_fire;
};

// Makes a boss kind and builds it; nullptr when its skeleton does not load.
template <class Boss>
Boss* createSkeletonBoss() {
    auto* boss = new Boss();
    if (!boss->build()) {
        delete boss;
        return nullptr;
    }
    boss->autorelease();
    return boss;
}
