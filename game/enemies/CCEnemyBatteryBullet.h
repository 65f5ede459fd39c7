// CCEnemyBatteryBullet: the cannon's shell. Flies left 3.5 px per frame from
// the moment it appears until the level ends; hero shots pass through it.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyBatteryBullet : public CCEnemy {
public:
    static CCEnemyBatteryBullet* create(int direction);

    void launchEnemy() override;
    void update(float dt) override;
    int checkCollisionWithHero() override;
    void forKilledByHero() override {}
    void forKilledByBullet() override {}

private:
    explicit CCEnemyBatteryBullet(int direction);
};
