// CCPowerUp: what the growth reward and the one-up mushroom share. Both come
// out of a block, always active: they walk (or stand) under gravity, turn at
// walls and are lost in pits and on traps; the hero eats them by touching
// them from any side, never stomps them.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCPowerUp : public CCEnemy {
public:
    // Starts the per-frame walk.
    void launchEnemy() override;
    void update(float dt) override;
    // eatenContact() when the hero's feet meet the item's head band or the
    // bodies meet; contactNone otherwise or once dead.
    int checkCollisionWithHero() override;
    // Eaten: dead at once, stopped, and hidden on the next action step.
    void forKilledByHero() override;

protected:
    CCPowerUp(EnemyType type, const char* picture, eng::Size size, float step);
    virtual HeroContact eatenContact() const = 0;
};
