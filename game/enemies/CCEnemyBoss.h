// CCEnemyBoss: the generic boss of a bridge level. It paces ±140 px around
// where it stands, hops every 120 frames, throws a fireball every 100 and
// hurts the hero on contact. Bullets do not harm it; it dies by falling when
// the bridge under it goes, or on a trap.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyBoss : public CCEnemy {
public:
    static CCEnemyBoss* create();

    void launchEnemy() override;
    void update(float dt) override;
    // Turns at the ends of its patrol, measured at its body's edges.
    void enemyCollistionH() override;
    int checkCollisionWithHero() override;
    void forKilledByHero() override {}
    // Logs the hit; the boss takes no harm.
    void forKilledByBullet() override;
    void moveLeft();
    void moveRight();

    unsigned int m_frameCount = 0;   // active frames, wrapping
    int m_hitCount = 0;
    float m_leftBound = 0, m_rightBound = 0;

private:
    CCEnemyBoss();
};
