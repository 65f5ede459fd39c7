// The tree boss's brambles: roll along the ground at 3 px per frame from
// the moment they appear.
#pragma once

#include "game/enemies/CCBossProjectile.h"

class CCEnemyBossTreeFire : public CCBossProjectile {
public:
    static CCEnemyBossTreeFire* create(int facing);
    void launchEnemy() override;
    // They roll from launch; a later start changes nothing.
    void startScheduleUpdate() override {}
private:
    CCEnemyBossTreeFire(int facing);
};
