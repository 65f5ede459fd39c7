/*
 * Gives every test a freshly booted game in its own temporary folder. SetUp clears the engine's
 * shared state and points it at that folder, the write helpers fill the asset side, and startLevel
 * builds the scene and fills in layer and hero. From then on press, release and touch inject
 * fingers and step ticks the director. Maps must be written before startLevel, and press and
 * release need the layer it sets.
 */
#include "LevelTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TextMap.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"

namespace {
// Each control gets its own finger id from here up, so release ends the very touch that press
// began and several controls can be held at once.
constexpr int kFingerIdBase = 50;
}

// The width must be at least 3, because the birth cell is written at column 2 whatever the width.
std::vector<std::string> groundMap(int width) {
    std::vector<std::string> rows(12, std::string(width, '.'));
    rows[10][2] = 'B';
    rows[11] = std::string(width, '#');
    return rows;
}

void LevelTest::SetUp() {
    eng::setLogLevel(eng::LogLevel::Silent);
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/flagrun-level-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    std::filesystem::create_directories(root + "/assets");
    eng::Director::instance().shutdown();
    eng::FileSystem::instance().setAssetRoot(root + "/assets");
    eng::FileSystem::instance().setWritableDir(root + "/data");
    eng::closeDefaultStore();
    eng::TextureCache::instance().removeAll();
    eng::AudioEngine::instance().useSilentBackend();
    AnimationManager::getInstance()->initAnimationMap();

    // The global object outlives a test, so the mode, level, hero body and revive count that an
    // earlier test left are put back here.
    CCGlobal* global = CCGlobal::getGlobalInstance();
    global->m_gameMode = 1;
    global->setCurrentLevel(1);
    global->setCurrentHeroType(bodySmall);
    global->m_reliveCount = 0;
    global->m_exitDialogShown = false;
}

void LevelTest::TearDown() {
    eng::Director::instance().shutdown();
    eng::closeDefaultStore();
    std::error_code ignored;
    // The overload taking an error code does not throw, so a folder that cannot be removed does
    // not fail the test.
    std::filesystem::remove_all(root, ignored);
}

void LevelTest::writeAsset(const std::string& assetPath, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(root) / "assets" / assetPath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void LevelTest::writeMap(const std::string& file, const std::vector<std::string>& rows,
                         const std::vector<TextMapObject>& objects) {
    writeAsset(file, textMapTmx(rows, objects));
}

void LevelTest::writePicture(const std::string& assetPath, int width, int height) {
    const std::filesystem::path path = std::filesystem::path(root) / "assets" / assetPath;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(eng::Image(width, height, {200, 100, 50, 255}).savePng(path.string()));
}

void LevelTest::startLevel(int mode, int number) {
    // createScene takes no arguments, so the choice has to be in the global object first. If no
    // scene comes back, the function returns before layer and hero are set.
    CCGlobal::getGlobalInstance()->selectLevel(mode, number);
    eng::Scene* scene = CCGameLayer::createScene();
    ASSERT_NE(scene, nullptr) << "the level could not be built";
    eng::Director::instance().runWithScene(scene);
    layer = CCGameLayer::getLayerInstance();
    hero = layer->m_hero;
}

void LevelTest::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::instance().tick();
}

void LevelTest::press(Control control) {
    touch(eng::TouchPhase::Began, kFingerIdBase + int(control), layer->controlZones().pressPoint(control));
}

void LevelTest::release(Control control) {
    touch(eng::TouchPhase::Ended, kFingerIdBase + int(control), layer->controlZones().pressPoint(control));
}

void LevelTest::touch(eng::TouchPhase phase, int id, eng::Vec2 screenPoint) {
    eng::Director::instance().injectTouch(phase, id, screenPoint);
}

eng::RecordingBackend& LevelTest::audio() {
    eng::RecordingBackend* recording = eng::AudioEngine::instance().recording();
    // An ASSERT can only be used in a function returning void, so a missing recording backend is
    // reported with EXPECT.
    EXPECT_NE(recording, nullptr);
    return *recording;
}
