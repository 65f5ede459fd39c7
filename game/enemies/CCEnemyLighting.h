// CCEnemyLighting: a bolt from a dark cloud. Falls 2 px per frame straight
// through ground and blocks until it reaches the bottom of the map (y <= 2),
// where it dies; it hurts the hero anywhere on the way.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyLighting : public CCEnemy {
public:
    static CCEnemyLighting* create();

    void launchEnemy() override;
    void update(float dt) override;
    int checkCollisionWithHero() override;
    void forKilledByHero() override {}
    void forKilledByBullet() override {}
    // Dies at the bottom of the map (its own, in place of the wake rule).
    void checkState();

private:
    CCEnemyLighting();
};
