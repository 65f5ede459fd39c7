// CCEnemyFireString: a weight on a rope. Once the hero comes near it drops by
// its depth (sine-in, 1.5 x its time) and climbs back (2 x its time), for
// ever; the rope stretches with it so its top stays put. Only the weight
// hurts; it cannot be stomped or shot.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyFireString : public CCEnemy {
public:
    // `begAngle` is read from the map and not used; `time` in seconds,
    // `width` the drop depth in px.
    static CCEnemyFireString* create(float begAngle, float time, float width);

    void launchEnemy() override;
    void update(float dt) override;
    int checkCollisionWithHero() override;
    void stopEnemyUpdate() override {}
    void forKilledByHero() override {}
    void forKilledByBullet() override {}

    eng::Sprite* rope() const { return m_rope; }

private:
    CCEnemyFireString(float time, float width);
    void startSwinging();

    eng::Sprite* m_rope = nullptr;   // child, behind the weight
    eng::Size m_ropeSize;
    float m_dropTime;                // s
    float m_dropDepth;               // px
};
