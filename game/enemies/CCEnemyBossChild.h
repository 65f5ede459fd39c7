// CCEnemyBossChild: the little walker a cave (kind 1) or tree (kind 2) boss
// sends at the hero. It walks the way the boss faced, turns at walls and at
// the screen's edges, falls off ledges, and dies to a stomp or a bullet.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyBossChild : public CCEnemy {
public:
    // nullptr when the kind's skeleton does not load.
    static CCEnemyBossChild* create(int kind, int facing);

    void launchEnemy() override;
    void update(float dt) override;
    void enemyCollistionH() override;
    // Squashed, then hidden after 1.0 s.
    void forKilledByHero() override;
    // Squashed and knocked two body widths the way the hero faces, then gone.
    void forKilledByBullet() override;
    // Its skeleton pauses and resumes with it.
    void pauseEnemy() override;
    void resumeEnemy() override;

    int m_kind;

private:
    CCEnemyBossChild(int kind, int facing);
    bool build();
    // Faces right (skeleton mirrored) or left, and walks the other way round.
    void turn(bool faceRight);
    int m_facing;
};
