// CCEnemyBossCave: the shaggy cave beast. It breathes a short flame at the
// hero and sends one or two little ones of its kind at him.
#pragma once

#include "game/enemies/CCSkeletonBoss.h"

class CCEnemyBossCave : public CCSkeletonBoss {
public:
    // nullptr when the skeleton does not load.
    static CCEnemyBossCave* create() { return createSkeletonBoss<CCEnemyBossCave>(); }
    void attackSpecial() override;

private:
    template <class Boss> friend Boss* createSkeletonBoss();
    CCEnemyBossCave();
};
