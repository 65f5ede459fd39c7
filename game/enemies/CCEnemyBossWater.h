// CCEnemyBossWater: the octopus. It spits water balls at the hero and, for
// its special, calls down light: a flag follows the hero for 2.5 s and stays,
// a light falls from the sky at 3.0 s and strikes the flag's spot at 4.0 s.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/enemies/CCSkeletonBoss.h"

class CCEnemyBossWater : public CCSkeletonBoss {
public:
    // nullptr when the skeleton does not load.
    static CCEnemyBossWater* create() { return createSkeletonBoss<CCEnemyBossWater>(); }
    void attackSpecial() override;
    void update(float dt) override;
    void attackLight();
    void moveLightFlag();
    // 0: the splash over its head, 2: the falling light, 1: the ground light.
    void addLightCallBack(int which);
    void initAttackLightCallBack();

    eng::Vec2 m_strikeTarget;
    eng::Ptr<eng::Sprite> m_strikeMarker;
    bool m_markerFixed = false;
private:
    template <class Boss> friend Boss* createSkeletonBoss();
    CCEnemyBossWater();
};
