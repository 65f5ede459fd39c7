// CCEnemyBossTree: the old oak. It sends brambles rolling at the hero and
// one or two saplings walking at him.
#pragma once

#include "game/enemies/CCSkeletonBoss.h"

class CCEnemyBossTree : public CCSkeletonBoss {
public:
    // nullptr when the skeleton does not load.
    static CCEnemyBossTree* create() { return createSkeletonBoss<CCEnemyBossTree>(); }
    void attackSpecial() override;

private:
    template <class Boss> friend Boss* createSkeletonBoss();
    CCEnemyBossTree();
};
