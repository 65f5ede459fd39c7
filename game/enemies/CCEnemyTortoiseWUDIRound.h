// CCEnemyTortoiseWUDIRound: the invincible tortoise. With a "roundDis" it
// paces that far left and back at once and forever, roundDis / 40 s (whole
// seconds) each way; without one it walks like the mushroom. It cannot be
// stomped or shot (a shot ends on it) and only falling out kills it. Kinds
// 0 and 1 animate; the others keep their first frame.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyTortoiseWUDIRound : public CCEnemy {
public:
    static CCEnemyTortoiseWUDIRound* create(int roundDis, int worldType);
    void launchEnemy() override;
    // Walking without a "roundDis": turns with the matching animation.
    void enemyCollistionH() override;
    // Hurts whenever the hero's bounding box meets its own.
    int checkCollisionWithHero() override;
    void forKilledByHero() override {}
    void forKilledByBullet() override {}
    // Stop the body's animation, then (kinds 0 and 1) walk right / left.
    void reRight();
    void reLeft();

    int m_roundDis = 0;   // px each way, 0 for a walker

protected:
    CCEnemyTortoiseWUDIRound(int roundDis, int worldType);
};
