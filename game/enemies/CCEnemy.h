// CCEnemy: the common base of everything in a level that moves on its own
// and touches the hero: walking enemies, hazards, power-up carriers, bosses,
// their projectiles and minions.
//
// It holds the shared fields, the per-frame walking physics against the tile
// map (gravity, landing, turning at walls), the activation rule that keeps
// far-away enemies asleep, the standard contact test against the hero (stomp
// or hurt) and the two standard deaths (stomped, shot). Enemies are children
// of the map, which keeps them in its enemy list until the purge after death.
//
// Units: map pixels (y up); every enemy node has anchor (0.5, 0), so its
// position is the middle of its feet. Speeds in pixels per update call.
//
// Sections: kinds and states | creation and accessors | the virtual
// interface | activation and the walking step | deaths | boss helpers | fields.
#pragma once

#include <vector>

#include "game/level/FrameOrder.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {
class SkeletonNode;
}  // namespace eng

// The kind of every object in the map's enemy list (21, 27 and 30 are not used).
enum EnemyType {
    enemyFishFlySwing = 0,
    enemyAddLifeMushroom = 1,
    enemyMushroom = 2,          // also the growth reward from a block
    enemyFlower = 3,
    enemyTortoise = 4,
    enemyTortoiseRound = 5,
    enemyTortoiseFly = 6,
    enemyFireString = 7,
    enemyFireFire = 8,
    enemyFlyFish = 9,
    enemyBoss = 10,
    enemyBossFire = 11,
    enemyAddMushroom = 12,
    enemyBattery = 13,
    enemyBatteryBullet = 14,
    enemyDarkCloud = 15,
    enemyLighting = 16,
    enemyTortoiseWudiRound = 17,
    enemyBossTortoise = 18,
    enemyBossTortoiseFire = 19,
    enemyBossWater = 20,
    enemyBossWaterFire = 22,
    enemyBossWaterFire1 = 23,
    enemyBossWaterFire2 = 24,
    enemyBossCave = 25,
    enemyBossCaveFire = 26,
    enemyBossTree = 28,
    enemyBossTreeFire = 29,
    enemyBossMask = 31,
    enemyBossMaskFire = 32,
    enemyBossChild = 33,
};

// Life state: active enemies move and are tested against the hero and the
// bullets; sleeping ones wait; dead is final.
enum EnemyState {
    stateActive = 0,
    stateSleep = 1,
    stateDead = 2,
};

// What checkCollisionWithHero reports, and the map's contact loop acts on.
enum HeroContact {
    contactAddLife = 0,   // the hero ate a one-up mushroom
    contactGrowth = 1,    // the hero ate a growth mushroom
    contactStomp = 2,     // the hero stomped the enemy
    contactHurt = 3,      // the enemy hurt the hero
    contactNone = 4,
};

class CCEnemy : public eng::Node {
public:
    // --- creation and accessors ------------------------------------------------------
    // Kinds construct themselves (in stateSleep) and are handed to the
    // release pool by their own create(); the map lists, places, adds and
    // launches them.
    ~CCEnemy() override;

    void setTileCoord(eng::Vec2 cell) { m_tileCoord = cell; }
    eng::Vec2 getTileCoord() const { return m_tileCoord; }
    void setEnemyPos(eng::Vec2 position) { m_enemyPos = position; }
    eng::Vec2 getEnemyPos() const { return m_enemyPos; }
    void setBodySize(eng::Size size) { m_bodySize = size; }
    eng::Size getBodySize() const { return m_bodySize; }
    void setMoveOffset(float offset) { m_moveOffset = offset; }
    float getMoveOffset() const { return m_moveOffset; }
    void setccMoveOffset(float offset) { m_ccMoveOffset = offset; }
    float getccMoveOffset() const { return m_ccMoveOffset; }
    EnemyType getEnemyType() const { return m_enemyType; }
    EnemyState getEnemyState() const { return m_enemyState; }
    // Stores the state; stateDead also stops the body's actions and the
    // update and hides the node. A dead enemy stays dead.
    void setEnemyState(EnemyState state);

    // --- the virtual interface ---------------------------------------------------------
    // The hit box for bullets: (x - w/2 + 2, y + 2, w - 4, h - 4) of the body.
    virtual eng::Rect getEnemyRect() const;
    // Starts the enemy once the map has added it; its update runs in
    // updatePhase() (frameOrder: joined in play unless placed on the map).
    virtual void launchEnemy() = 0;
    // A placed skeleton boss's animation runs with the placed animations.
    void setUpdatePhase(frameOrder::Phase phase);
    frameOrder::Phase updatePhase() const { return m_updatePhase; }
    // Turning at walls / landing, falling and dying in pits and traps.
    virtual void enemyCollistionH();
    virtual void enemyCollistionV();
    // Stops the animation of the body sprite.
    virtual void stopEnemyUpdate();
    // A HeroContact code: stomp when the hero's feet band meets the head
    // band, hurt when the bodies meet, else none; never for a dead enemy.
    virtual int checkCollisionWithHero();
    // Death by a stomp (or by being eaten), and by a bullet.
    virtual void forKilledByHero();
    virtual void forKilledByBullet();
    // Back to the setup pose, then `name` on track 0 of m_skeleton (bosses).
    virtual void playAction(const char* name, bool loop);
    // The walking step by default (see walkingStep).
    void update(float dt) override;
    // Pausing and resuming with the level: the node and its body sprite.
    // Kinds that pick a new move when resumed (skeleton bosses) override it.
    virtual void pauseEnemy();
    virtual void resumeEnemy();

    // --- activation and the walking step -------------------------------------------------
    // Wakes the enemy when it is less than a screen width right of the hero
    // (2.5 widths for the generic boss); enemies left of the hero count as
    // near; an active enemy never falls asleep again.
    void checkState();
    // checkState, then while active: move by (m_moveOffset, m_jumpOffset),
    // then enemyCollistionH and enemyCollistionV.
    void walkingStep();

    // --- deaths ---------------------------------------------------------------------------
    void setNonVisibleForKilledByHero();
    void setNonVisibleForKilledByBullet();
    // The death frame for the present facing (left when m_faceRight is 0).
    eng::SpriteFrame* deadFrame() const;
    void showDeadFrame();

    // --- boss helpers ------------------------------------------------------------------------
    // The end of a skeleton boss's death: hides `node`, then 1.8 s later
    // successCallBack passes the level and removes `node` from its parent.
    void removeObjectCallBack(eng::Node* node, void* data);
    void successCallBack(eng::Node* node, void* data);
    // The health bar: m_blood segments, 14 px apart, 18 px above the body.
    void addBloodBar();

    // --- fields ----------------------------------------------------------------------------------
    int m_blood = 0;                                 // boss hit points
    std::vector<eng::Ptr<eng::Sprite>> m_bloodBars;  // children of the boss
    eng::SkeletonNode* m_skeleton = nullptr;         // child of a skeleton boss
    int m_worldType = 0;                             // the map object's "worldType"
    int m_faceRight = 0;                             // picks the death frame
    EnemyType m_enemyType = enemyMushroom;
    eng::Sprite* m_enemyBody = nullptr;              // child: what is drawn
    eng::Size m_bodySize;
    eng::Ptr<eng::SpriteFrame> m_hitFrame;
    eng::Ptr<eng::SpriteFrame> m_deadFrameLeft;
    eng::Ptr<eng::SpriteFrame> m_deadFrameRight;
    eng::Vec2 m_tileCoord;
    eng::Vec2 m_enemyPos;
    float m_moveOffset = 0;        // px per update, negative = left
    float m_ccMoveOffset = 0.6f;   // base walking speed, px per update
    float m_jumpOffset = 0;        // px per update, up positive
    float m_ccJumpOffset = 0.3f;   // gravity, px per update per update
    EnemyState m_enemyState = stateSleep;

protected:
    frameOrder::Phase m_updatePhase = frameOrder::kJoinedInPlay;

    CCEnemy() = default;
    // Makes m_enemyBody from a rectangle of a picture (anchor (0, 0) at the
    // node's origin) and sizes the node to m_bodySize with anchor (0.5, 0).
    void makeBody(const char* picture, eng::Rect rect);
    // A frame cut from a picture (pixels, top-left origin).
    static eng::SpriteFrame* frameOf(const char* picture, eng::Rect rect);
    // Runs a cached frame animation forever on the body (nothing when absent).
    void animateBodyForever(int animationType);
    // The walls met by the standard probes at the feet's height: a wall on
    // the left puts the enemy flush right of it, one on the right flush left
    // of it, and each reverses m_moveOffset (its size kept). Both probes look
    // at the position from before either correction.
    struct WallHits {
        bool left = false, right = false;
    };
    WallHits bounceOffWalls();
    // Whether a wall probe at `p` meets land, a block or a pipe, and that cell's
    // bottom-left corner.
    bool solidAt(eng::Vec2 p, eng::Vec2& cellCorner) const;
};
