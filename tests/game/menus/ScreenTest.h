// A fixture for the screens around the levels: the built assets, a fresh
// data folder and store, a fake wall clock, the silent audio backend and the
// director ticked by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/FakeClock.h"
#include "engine/storage/KeyValueStore.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The fake clock is set to this local time at the start of each test.
    static constexpr eng::LocalTime kStart{2024, 1, 31, 10, 0, 0, 0};

    void step(int frames = 1);
    // Runs `node` alone in a new scene (the first scene, or replacing all).
    eng::Scene* show(eng::Node* node);

    eng::FakeClock clock;
    std::string dataDir;
};
