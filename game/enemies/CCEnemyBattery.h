// CCEnemyBattery: a cannon that fires a shell to the left as soon as the
// hero comes near, then every 7 s for ever. Touching it does nothing; shots
// are spent on it harmlessly.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyBattery : public CCEnemy {
public:
    static constexpr float kFireInterval = 7.0f;   // s between shells

    // `delay` is read from the map and not used; `direction` is kept and not used.
    static CCEnemyBattery* create(float delay, int direction);

    void launchEnemy() override;
    void update(float dt) override;
    int checkCollisionWithHero() override { return contactNone; }
    void forKilledByHero() override {}
    void forKilledByBullet() override {}

    void addBatteryBullet();
    void reSetNonFireable() { m_fireable = true; }
    void stopAndClear();
    // Where shells appear: the cannon's left edge, 30 px above its base.
    eng::Vec2 muzzle() const { return m_muzzlePos; }

private:
    explicit CCEnemyBattery(int direction);

    bool m_fireable = true;
    eng::Vec2 m_muzzlePos;
};
