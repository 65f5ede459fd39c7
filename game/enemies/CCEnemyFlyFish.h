// CCEnemyFlyFish: a fish that leaps up and down on its spot for ever once the
// hero comes near: in every cycle of 2 x `duration` it dips, rises about
// 1.56 x its height above the spot and falls back, turning over once, and is
// hidden for the cycle's last 1/60. It hurts through its upright bounding
// box; shots are spent on it harmlessly.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyFlyFish : public CCEnemy {
public:
    // `offsetH` is read from the map and not used; `offsetV` is the leap
    // height in px, `duration` seconds per half cycle; `worldType` 0 to 2
    // picks the look (others read as 0).
    static CCEnemyFlyFish* create(float offsetH, float offsetV, float duration, int worldType);

    void launchEnemy() override;
    void update(float dt) override;
    int checkCollisionWithHero() override;
    void forKilledByHero() override {}
    void forKilledByBullet() override {}

    void flyInSky();
    void startFishInSky();
    void reSetNotInSky();
    void fishRotation();
    bool isInSky() const { return m_inSky; }

private:
    CCEnemyFlyFish(float offsetV, float duration, int worldType);

    float m_leapHeight;   // px
    float m_leapTime;     // s per half cycle
    bool m_inSky = false;
};
