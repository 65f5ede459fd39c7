// The cave boss's flame: a short burst that travels 140 px along the
// ground in 0.5 s and is gone.
#pragma once

#include "game/enemies/CCBossProjectile.h"

class CCEnemyBossCaveFire : public CCBossProjectile {
public:
    static CCEnemyBossCaveFire* create(int facing, int variant);
    void launchEnemy() override;
    int m_variant;
private:
    CCEnemyBossCaveFire(int facing, int variant);
};
