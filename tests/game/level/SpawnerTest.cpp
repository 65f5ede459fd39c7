// The mushroom spawner: its rise, its 2 s rhythm, its death after its count
// and its touch.
#include <algorithm>

#include "LevelTest.h"
#include "game/enemies/CCEnemyAddMushroom.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// Sixty columns leave room to place a spawner far from the hero, who is born in column 2.
std::vector<std::string> ground() {
    std::vector<std::string> rows(12, std::string(60, '.'));
    rows[10][2] = 'B';
    rows[11] = std::string(60, '#');
    return rows;
}

class Spawner : public LevelTest {
protected:
    // The map's spawner, held: a dead one leaves the enemy list.
    eng::Ptr<CCEnemyAddMushroom> spawner() {
        // Returns the first spawner in the list, or an empty pointer when there is none, which the
        // tests assert on. The type check is what makes the static_cast valid.
        for (CCEnemy* enemy : layer->m_map->m_enemies)
            if (enemy->getEnemyType() == enemyAddMushroom) return static_cast<CCEnemyAddMushroom*>(enemy);
        return {};
    }
};

TEST_F(Spawner, RisesAndSpawnsEveryTwoSecondsUntilItsCountIsMade) {
    writeMap("Level1.tmx", ground(), {{"enemy", "addmushroom", 8, 10, {{"nums", "2"}}}});
    startLevel();
    // Keeps the object alive, so that its state and visibility can still be read after the map has
    // dropped it.
    const eng::Ptr<CCEnemyAddMushroom> held = spawner();
    ASSERT_TRUE(held);
    CCEnemyAddMushroom& s = *held;
    const float floor = s.position().y;
    std::vector<int> spawnFrames;
    int deathFrame = -1;
    float top = floor;
    int left = s.spawnLeft();
    // Ends at the frame of death, with 400 frames as a limit in case it never comes.
    for (int frame = 1; frame <= 400 && deathFrame < 0; ++frame) {
        step();
        top = std::max(top, s.position().y);
        // A change in the remaining count marks the frame of a spawn. The new enemy is then the
        // last in the list, still at the spawner's own position.
        if (s.spawnLeft() != left) {
            spawnFrames.push_back(frame);
            left = s.spawnLeft();
            EXPECT_FLOAT_EQ(s.position().y, floor + 16) << "spawned at the top of its rise";
            const CCEnemy* newest = layer->m_map->m_enemies.back();
            EXPECT_EQ(newest->getEnemyType(), enemyMushroom) << "a walking mushroom comes out";
            EXPECT_EQ(newest->position(), s.position());
        }
        if (s.getEnemyState() == stateDead) deathFrame = frame;
    }
    ASSERT_EQ(spawnFrames.size(), 2u);
    // At 60 frames a second, the rise of 16 takes 30 frames, so the two spawns fall on frames 30
    // and 150.
    EXPECT_EQ(spawnFrames[0], 30) << "0.5 s of rise from the first active update";
    EXPECT_EQ(spawnFrames[1] - spawnFrames[0], 120) << "every 2.0 s";
    EXPECT_FLOAT_EQ(top, floor + 16);
    EXPECT_GT(deathFrame, spawnFrames[1]);
    EXPECT_LE(deathFrame, spawnFrames[1] + 90) << "dies at its next update after the last rise ends";
    EXPECT_FALSE(s.isVisible());
}

TEST_F(Spawner, WithACountOfZeroDiesAtItsFirstActiveUpdate) {
    writeMap("Level1.tmx", ground(), {{"enemy", "addmushroom", 8, 10, {{"nums", "0"}}}});
    startLevel();
    const eng::Ptr<CCEnemyAddMushroom> s = spawner();
    ASSERT_TRUE(s);
    step();
    EXPECT_EQ(s->getEnemyState(), stateDead);
    // Row 10 of 12 has its bottom at y = 40, the height it was placed at.
    EXPECT_FLOAT_EQ(s->position().y, 40) << "never rose";
}

TEST_F(Spawner, SleepsFarAwayAndHurtsOnTouch) {
    writeMap("Level1.tmx", ground(), {{"enemy", "addmushroom", 40, 10, {{"nums", "3"}}}});
    startLevel();
    // An active spawner would have spawned at frame 30, so an unchanged count after 60 frames
    // shows that this one sleeps, 38 columns from the hero.
    step(60);
    const eng::Ptr<CCEnemyAddMushroom> held = spawner();
    ASSERT_TRUE(held);
    CCEnemyAddMushroom& s = *held;
    EXPECT_EQ(s.getEnemyState(), stateSleep);
    EXPECT_EQ(s.spawnLeft(), 3);
    EXPECT_EQ(s.checkCollisionWithHero(), contactNone);
    // The hero is moved without a step, so the contact check is asked directly and the spawner
    // does not update in between.
    hero->setPosition(s.position());
    EXPECT_EQ(s.checkCollisionWithHero(), contactHurt) << "never eaten or stomped";
    hero->setPosition(s.position() + eng::Vec2(0, 12));
    EXPECT_EQ(s.checkCollisionWithHero(), contactHurt) << "not even from above";
}

}  // namespace
