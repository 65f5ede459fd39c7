// CCEnemyFireFire: a bar of four flames turning anticlockwise about the
// middle of its left end (the node's position), once per `time` seconds,
// from when the hero first comes near. It hurts wherever the turned bar
// meets the hero (an oriented-box test); shots are spent on it harmlessly.
#pragma once

#include "engine/core/Geometry.h"
#include "game/enemies/CCEnemy.h"

class OBB;

class CCEnemyFireFire : public CCEnemy {
public:
    static constexpr int kFlameCount = 4;

    // `begAngle` is read from the map and not used: every bar starts
    // horizontal, pointing right. `time` is seconds per full turn.
    static CCEnemyFireFire* create(float begAngle, float time);

    void launchEnemy() override;
    void update(float dt) override;
    int checkCollisionWithHero() override;
    void stopEnemyUpdate() override;
    void forKilledByHero() override {}
    void forKilledByBullet() override {}
    void launchFireString();

    // The bar's corners in map space, in the order (0, 0), (w, 0), (w, h), (0, h).
    OBB barBox() const;

private:
    explicit CCEnemyFireFire(float time);

    eng::Sprite* m_flames[kFlameCount] = {};
    float m_turnTime;   // s per full turn
    bool m_turning = false;
};
