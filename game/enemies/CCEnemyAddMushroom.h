// CCEnemyAddMushroom: a mushroom spawner placed in the map ("addmushroom",
// "nums" mushrooms). Once the hero comes within a screen width it rises
// 16 px, sends out one walking mushroom and sinks back, every 2 s, until it
// has made its count; then it vanishes. Touching it hurts; it cannot be
// stomped or eaten.
#pragma once

#include "game/enemies/CCEnemy.h"

class CCEnemyAddMushroom : public CCEnemy {
public:
    static CCEnemyAddMushroom* create(int nums);

    void launchEnemy() override;
    void update(float dt) override;
    int checkCollisionWithHero() override;
    void forKilledByHero() override {}

    // The top of the rise: one mushroom out, then back down.
    void addMushroom();
    // The next rise may start.
    void reSetNonAddable() { m_addable = true; }
    int spawnLeft() const { return m_spawnLeft; }

private:
    explicit CCEnemyAddMushroom(int nums);

    int m_spawnLeft;
    bool m_addable = true;
};
