// CCEnemyFlower: the flower that rises from a pipe. Hidden in the pipe until
// the hero comes within a screen width, then forever: up 80 px in 1 s, 1 s
// out, down in 1 s, 2 s inside. Only the part above the pipe's mouth hurts;
// it cannot be stomped, and a shot hides it 0.2 s later.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyFlower : public CCEnemy {
public:
    static CCEnemyFlower* create();
    void launchEnemy() override;
    void update(float dt) override;
    // (x - 25 + 2, mouth, 46, risen): the part out of the pipe.
    eng::Rect getEnemyRect() const override;
    int checkCollisionWithHero() override;

    eng::Vec2 m_startPos;   // hidden in the pipe, 80 px below the map position

protected:
    CCEnemyFlower();
};
