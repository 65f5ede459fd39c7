// CCBulletCommon: the thrown projectile, the only shot of the game. The
// chosen character's own picture, thrown forward and upward, falling under
// gravity, gone at the first wall, floor, trap or map edge it touches.
//
// Units: map pixels; steps in px per frame, the fall in px per frame per frame.
#pragma once

#include "game/level/CCBullet.h"

class CCBulletCommon : public CCBullet {
public:
    // Made from the hero as it stands now (start point, facing, character).
    static CCBulletCommon* create();
    ~CCBulletCommon() override;

    // Logs "launchBullet" and starts the per-frame flight.
    void launchBullet() override;
    void forKilledEnemy() override { showBoom(); }
    void autoClear();
    void commonBulletCollisionH();
    void commonBulletCollisionV();
    // One frame of flight.
    void updateBullet(float dt);
    void update(float dt) override { updateBullet(dt); }

    float m_xStep = 0;
    float m_flySpeed = 0;
    float m_yStep = 0;
    float m_fallStep = 0;
    float m_spinAngle = 0;   // degrees clockwise (character 2 only)

protected:
    CCBulletCommon() = default;
    bool init() override;

private:
    int m_character = 1;
};
