// CCEnemyBossMask: the mask. It throws its spear level and, for its
// special, bows, paws the ground for two seconds and charges whichever way
// the hero is by then.
#pragma once

#include "game/enemies/CCSkeletonBoss.h"

class CCEnemyBossMask : public CCSkeletonBoss {
public:
    // nullptr when the skeleton does not load.
    static CCEnemyBossMask* create() { return createSkeletonBoss<CCEnemyBossMask>(); }
    void attackSpecial() override;
    void attackRoll();
    void initAttackRollCallBack();
private:
    template <class Boss> friend Boss* createSkeletonBoss();
    CCEnemyBossMask();
};
