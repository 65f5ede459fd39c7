// The tortoise boss's fireball: spins in place until started, then flies
// level at 4.5 px per frame the way the boss faced.
#pragma once

#include "game/enemies/CCBossProjectile.h"

class CCEnemyBossTortoiseFire : public CCBossProjectile {
public:
    static CCEnemyBossTortoiseFire* create(int facing);
    void launchEnemy() override;

private:
    CCEnemyBossTortoiseFire(int facing);
};
