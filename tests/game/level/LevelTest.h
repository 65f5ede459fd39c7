// A fixture that boots the real game with no window: a temporary asset and
// data folder, the silent recording audio backend, the real director ticking
// frame by frame, and fingers injected as the platform would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingBackend.h"
#include "engine/core/Geometry.h"
#include "engine/input/InputEvent.h"
#include "TextMap.h"
#include "game/level/ControlZones.h"

class CCGameLayer;
class CCHero;

// A 12-row map with ground on row 11 and the hero born at column 2.
std::vector<std::string> groundMap(int width);

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the asset root (folders made as needed).
    void writeAsset(const std::string& assetPath, const std::string& bytes);
    // Writes a text map (see TextMap.h) as the asset `file`.
    void writeMap(const std::string& file, const std::vector<std::string>& rows,
                  const std::vector<TextMapObject>& objects = {});
    // A plain picture of `width` x `height` px at `assetPath`.
    void writePicture(const std::string& assetPath, int width, int height);

    // Builds and runs the level of `mode` (1 adventure, 2 challenge, 3 boss)
    // and number; its map must have been written. Fails the test when the
    // level cannot be built.
    void startLevel(int mode = 1, int number = 1);
    void step(int frames = 1);

    // A finger on a control's touch zone (one finger per control).
    void press(Control control);
    void release(Control control);
    void touch(eng::TouchPhase phase, int id, eng::Vec2 screenPoint);

    // The sounds asked for so far.
    eng::RecordingBackend& audio();

    CCGameLayer* layer = nullptr;
    CCHero* hero = nullptr;
    std::string root;   // temporary folder: assets/ and data/
};
