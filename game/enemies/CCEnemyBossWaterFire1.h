// The ground light of the water boss's strike: flickers on the marked
// spot for 1.5 s.
#pragma once

#include "game/enemies/CCBossProjectile.h"

class CCEnemyBossWaterFire1 : public CCBossProjectile {
public:
    static CCEnemyBossWaterFire1* create(int facing, int variant);
    void launchEnemy() override;
    int m_variant;
private:
    CCEnemyBossWaterFire1(int facing, int variant);
};
