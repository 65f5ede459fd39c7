// CCEnemyTortoiseFly: the flying tortoise. Awake from launch, it flies
// "flyDis" px down and back up, 2 s each way, forever, with no gravity and
// no walls. Stomped it drops 200 px out of sight; shot it is knocked away.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyTortoiseFly : public CCEnemy {
public:
    static CCEnemyTortoiseFly* create(int flyDis, int worldType);
    // Awake at once, flying; it never schedules the walking step.
    void launchEnemy() override;
    void setFlyDis(float distance) { m_flyDis = distance; }
    float getFlyDis() const { return m_flyDis; }

    float m_flyDis = 0;   // px of vertical travel

protected:
    CCEnemyTortoiseFly(int flyDis, int worldType);
};
