// CCEnemyTortoiseRound: the patrolling tortoise. From its map position it
// walks "roundDis" px to the left and back, forever; a wall turns it early
// and shifts the patrol, since the counter is not reset. Looks, deaths and
// turns at walls as the walking tortoise.
#pragma once

#include "game/enemies/CCEnemyTortoise.h"

class CCEnemyTortoiseRound : public CCEnemyTortoise {
public:
    static CCEnemyTortoiseRound* create(int roundDis, int worldType);
    void launchEnemy() override;
    void update(float dt) override;
    // Stop the body's animation, then walk left / right.
    void reLeft();
    void reRight();

    int m_roundDis = 0;        // px of the patrol
    float m_patrolled = 0;     // px from the left end of the patrol, counting down first

protected:
    CCEnemyTortoiseRound(int roundDis, int worldType);
};
