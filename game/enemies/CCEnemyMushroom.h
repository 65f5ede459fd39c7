// CCEnemyMushroom: the walking mushroom. Wakes within a screen width of the
// hero, walks left, turns at walls, falls into pits; dies stomped or shot.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyMushroom : public CCEnemy {
public:
    static CCEnemyMushroom* create();
    void launchEnemy() override;

protected:
    CCEnemyMushroom();
};
