// CCEnemyBossTortoise: the desert tortoise. It spits fireballs the way it
// faces and, for its special, winds up and rolls at the hero in its shell
// until a wall or the screen's edge stops it.
#pragma once

#include "game/enemies/CCSkeletonBoss.h"

class CCEnemyBossTortoise : public CCSkeletonBoss {
public:
    // nullptr when the skeleton does not load.
    static CCEnemyBossTortoise* create() { return createSkeletonBoss<CCEnemyBossTortoise>(); }
    void attackSpecial() override;
    void attackRoll();
    void initAttackRollCallBack();
private:
    template <class Boss> friend Boss* createSkeletonBoss();
    CCEnemyBossTortoise();
};
