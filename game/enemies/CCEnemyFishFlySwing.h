// CCEnemyFishFlySwing: a fish hidden at its spot that flies out along
// (offsetH, offsetV) in `duration` seconds whenever the hero passes within
// its body width of the spot, then is back there at once, hidden, ready
// again. It hurts even while hidden at its spot; a shot kills it.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyFishFlySwing : public CCEnemy {
public:
    static CCEnemyFishFlySwing* create(float offsetH, float offsetV, float duration);

    void launchEnemy() override;
    void update(float dt) override;
    int checkCollisionWithHero() override;
    void forKilledByHero() override {}

    void flyInSky();
    void reSetNotInSky();
    bool isInSky() const { return m_inSky; }

private:
    CCEnemyFishFlySwing(float offsetH, float offsetV, float duration);

    eng::Vec2 m_flyOffset;   // px
    float m_flyTime;         // s
    bool m_inSky = false;
};
