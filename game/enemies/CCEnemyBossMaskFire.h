// The mask boss's spear: hangs still until started, then flies level at
// 4.5 px per frame, mirrored to point the way it flies.
#pragma once

#include "game/enemies/CCBossProjectile.h"

class CCEnemyBossMaskFire : public CCBossProjectile {
public:
    static CCEnemyBossMaskFire* create(int facing);
    void launchEnemy() override;

private:
    CCEnemyBossMaskFire(int facing);
};
