// CCEnemyBossFire: the generic boss's fireball. Flies left at 3 px per frame
// from the moment it appears, whatever way the boss faces, until the level
// ends. Hero bullets pass through it.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyBossFire : public CCEnemy {
public:
    static CCEnemyBossFire* create();

    void launchEnemy() override;
    void update(float dt) override;
    int checkCollisionWithHero() override;
    void forKilledByHero() override {}
    void forKilledByBullet() override {}

private:
    CCEnemyBossFire();
};
