// A fixture that plays a built boss map with the built assets, no window and
// the recording audio backend, ticking the real director frame by frame. The
// level's own loop is stopped once the boss stands, so a test places the hero
// and the view itself and drives the boss.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/RecordingBackend.h"
#include "engine/core/Geometry.h"

class CCEnemy;
class CCGameLayer;
class CCGameMap;
class CCHero;
class CCSkeletonBoss;

class BossFight : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts boss map `number` (1 to 5) and stops the level's own loop.
    void startBossLevel(int number);
    // Starts a level of any mode (1 adventure, 2 challenge, 3 boss) and stops
    // the level's own loop.
    void startLevel(int mode, int number);
    void step(int frames = 1);
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
    // The hero's feet at `p` (map pixels), and the view's left edge at `left`.
    void placeHero(eng::Vec2 p);
    void placeView(float left);
    // Enemies of a type in the map's list that are not dead.
    int live(int enemyType) const;
    CCEnemy* lastOfType(int enemyType) const;
    eng::RecordingBackend& audio();

    CCGameLayer* layer = nullptr;
    CCGameMap* map = nullptr;
    CCHero* hero = nullptr;
    CCSkeletonBoss* boss = nullptr;
    std::string root;   // temporary data folder
};
