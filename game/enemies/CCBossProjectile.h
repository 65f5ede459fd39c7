// CCBossProjectile: what the skeleton bosses throw. Active from creation (it
// hurts the hero at once), it either hangs still until startScheduleUpdate()
// sets it flying by its horizontal step, or lives out a timer. Bullets and
// stomps do nothing to it.
//
// Taking a projectile out of the scene (off screen, or at the end of its
// timer) marks it dead first, so the map's purge drops it from the enemy list
// and the contact loop no longer tests it where it vanished.
#pragma once

#include "engine/core/Geometry.h"
#include "game/enemies/CCEnemy.h"

namespace eng {
class Sprite;
}

// The way a boss faces, and the direction it gives its projectiles and minions.
constexpr int kBossFacingLeft = 1;
constexpr int kBossFacingRight = 2;

// The contact box of a projectile inside its body, px: moved in from the
// left and bottom edges, and narrowed and lowered by the given amounts.
struct ContactInsets {
    float left, bottom, narrower, lower;
};

class CCBossProjectile : public CCEnemy {
public:
    // Sets it flying: every frame it moves by its horizontal step until it is
    // wholly off screen, and is then taken out of the scene.
    virtual void startScheduleUpdate();
    // Takes `node` (this projectile) out of the scene: dead, then removed.
    void removeCallBack(eng::Node* node);

    void update(float dt) override;
    // Hurt when the hero's box, shrunk by 2 on every side, meets the contact box.
    int checkCollisionWithHero() override;
    eng::Rect contactBox() const;
    void forKilledByHero() override {}
    void forKilledByBullet() override {}

    int m_fireFacing;   // kBossFacingLeft or kBossFacingRight

protected:
    CCBossProjectile(EnemyType type, int facing, eng::Size body, ContactInsets insets);
    // `body` (anchor (0, 0)) becomes the only child, drawn at the node's origin.
    void setBody(eng::Sprite* body);
    // Frames "<prefix><n>.png" for n = first to last from the sprite-frame
    // cache, `delay` s each, looping on the body.
    void animateFramesForever(const char* prefix, int first, int last, float delay);
    // Out of the scene `seconds` after now.
    void removeAfter(float seconds);
    // The step for a facing: -speed facing left, +speed facing right.
    static float stepFor(int facing, float speed) { return facing == kBossFacingLeft ? -speed : speed; }

private:
    ContactInsets m_insets;
};
