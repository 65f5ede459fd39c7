// The falling light of the water boss's strike: drops from the top of the
// screen by its drop distance in 0.2 s and stays there until 1.0 s.
#pragma once

#include "game/enemies/CCBossProjectile.h"

class CCEnemyBossWaterFire2 : public CCBossProjectile {
public:
    static CCEnemyBossWaterFire2* create(int facing, int variant, float drop);
    void launchEnemy() override;
    int m_variant;
    float m_dropDistance;   // px
private:
    CCEnemyBossWaterFire2(int facing, int variant, float drop);
};
