// CCEnemyTortoise: the walking tortoise in nine looks (its map "worldType").
// Walks left, turns at walls with the matching walk animation, falls into
// pits; dies stomped or shot, always showing its death-left frame.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyTortoise : public CCEnemy {
public:
    static CCEnemyTortoise* create(int worldType);
    void launchEnemy() override;
    // Turns with the walk animation instead of changing m_faceRight.
    void enemyCollistionH() override;
    // The kind's walk animation, forever on the body.
    void animationLeft();
    void animationRight();

protected:
    // The looks of kind `worldType`, walking left at 0.6 px per frame, or at
    // `fastWalkSpeed` (px per frame) for kind 4.
    CCEnemyTortoise(int worldType, float fastWalkSpeed);
};
