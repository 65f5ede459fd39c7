// A fixture for the screens around the levels: the built assets (with level
// maps of the test's own, drawn as text), a fresh data folder and store, a
// fake wall clock, the silent audio backend and the director ticked by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FakeClock.h"
#include "engine/storage/KeyValueStore.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng
class CCGameLayer;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The fake clock is set to this local time at the start of each test.
    static constexpr eng::LocalTime kStart{2024, 1, 31, 10, 0, 0, 0};

    // Writes a text map (see TextMap.h) as the asset `file`, over the built one.
    void writeMap(const std::string& file, const std::vector<std::string>& rows);
    // 12 rows of `width` cells: ground along the bottom, the hero on it at column 2.
    static std::vector<std::string> flatGround(int width = 40);

    // Builds and runs the level of `mode` (1 adventure, 2 challenge, 3 boss)
    // and number, as the first scene; its map must have been written.
    CCGameLayer* startLevel(int mode, int number);

    // The lives state a lives bar leaving its screen now would save.
    void saveLives(int lives, int countdown);

    void step(int frames = 1);
    // A finger taps the middle of `node` (a button), then a frame runs.
    void tap(eng::Node* node);
    // The name of the running scene's main layer ("CompleteLayer", ...).
    static std::string screen();
    // The running scene's main layer, as T (nullptr when it is another).
    template <class T>
    static T* screenLayer();
    // Runs `node` alone in a new scene (the first scene, or replacing all).
    eng::Scene* show(eng::Node* node);

    eng::FakeClock clock;
    CCGameLayer* layer = nullptr;
    std::string root;      // temporary folder: assets/ and data/
    std::string assetDir, dataDir;
};

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

template <class T>
T* ScreenTest::screenLayer() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->children())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}
