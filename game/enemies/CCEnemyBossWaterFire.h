// The water boss's water: variant 1 is a ball that flies level at 3.5 px
// per frame once started; variant 2 a splash above the boss that vanishes after 1.75 s.
#pragma once

#include "game/enemies/CCBossProjectile.h"

class CCEnemyBossWaterFire : public CCBossProjectile {
public:
    static CCEnemyBossWaterFire* create(int facing, int variant);
    void launchEnemy() override;
    int m_variant;
private:
    CCEnemyBossWaterFire(int facing, int variant);
};
