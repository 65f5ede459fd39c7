/*
 * Puts the game's process-wide objects into a known state before each test and drives them by hand
 * afterwards. SetUp points the file system at a temporary copy of the assets and resets the
 * director, the store, the clock, the lives and the global game state; TearDown undoes this and
 * deletes the folder. In between, a test writes a map and starts a level, or shows a node in a
 * scene. Time moves on only through step, which ticks the director, and tap ends with such a tick.
 */
#include "ScreenTest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TextMap.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "game/app/CCGlobal.h"
#include "game/app/GameSession.h"
#include "game/app/LocalDataUtils.h"
#include "game/level/CCGameLayer.h"
#include "game/level/AnimationManager.h"
#include "game/menus/Life.h"

void ScreenTest::SetUp() {
    eng::setLogLevel(eng::LogLevel::Silent);
    char pattern[] = "/tmp/flagrun-screens-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    assetDir = root + "/assets";
    dataDir = root + "/data";
    // A copy of the built assets, so that a test's maps can stand beside them.
    std::filesystem::copy(FLAGRUN_ASSET_DIR, assetDir, std::filesystem::copy_options::recursive);
    // The director, texture cache and store outlive a fixture, so what an earlier test left in
    // them is dropped before the new folders are used.
    eng::Director::instance().shutdown();
    eng::TextureCache::instance().removeAll();
    eng::FileSystem::instance().setAssetRoot(assetDir);
    eng::FileSystem::instance().setWritableDir(dataDir);
    eng::closeDefaultStore();
    eng::AudioEngine::instance().useSilentBackend();
    AnimationManager::getInstance()->initAnimationMap();
    clock.setLocalTime(kStart);
    eng::setClock(&clock);
    Life::destroyLife();
    CCGlobal* global = CCGlobal::getGlobalInstance();
    global->m_gameMode = 1;
    global->setCurrentLevel(1);
    global->setCurrentHeroType(bodySmall);
    global->m_reliveCount = 0;
    global->m_exitDialogShown = false;
    global->m_relivePoint = {};
}

void ScreenTest::TearDown() {
    eng::Director::instance().shutdown();
    Life::destroyLife();
    // The fake clock is a member of this fixture, so the engine must let go of it before the
    // fixture is destroyed.
    eng::setClock(nullptr);
    eng::closeDefaultStore();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void ScreenTest::writeMap(const std::string& file, const std::vector<std::string>& rows) {
    const std::string path = assetDir + "/" + file;
    std::filesystem::remove(path);
    std::ofstream(path) << textMapTmx(rows);
}

std::vector<std::string> ScreenTest::flatGround(int width) {
    std::vector<std::string> rows(12, std::string(width, '.'));
    rows[10][2] = 'B';
    rows[11] = std::string(width, '#');
    return rows;
}

void ScreenTest::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::instance().tick();
}

eng::Scene* ScreenTest::show(eng::Node* node) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(node);
    eng::Director& director = eng::Director::instance();
    if (director.runningScene()) director.replaceAllScenes(scene);
    else director.runWithScene(scene);
    return scene;
}

CCGameLayer* ScreenTest::startLevel(int mode, int number) {
    // The level is selected before the scene is built, since createScene takes no arguments and
    // has to find the choice in the global state.
    CCGlobal::getGlobalInstance()->selectLevel(mode, number);
    eng::Scene* scene = CCGameLayer::createScene();
    EXPECT_NE(scene, nullptr) << "the level could not be built";
    if (!scene) return nullptr;
    eng::Director::instance().runWithScene(scene);
    layer = CCGameLayer::getLayerInstance();
    return layer;
}

void ScreenTest::tap(eng::Node* node) {
    ASSERT_NE(node, nullptr);
    const eng::Size size = node->contentSize();
    const eng::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    // Both ends of the touch are injected before the single tick, so the whole tap falls within
    // one frame.
    eng::Director::instance().injectTouch(eng::TouchPhase::Began, 0, at);
    eng::Director::instance().injectTouch(eng::TouchPhase::Ended, 0, at);
    step();
}

std::string ScreenTest::screen() { return GameSession::runningSceneName(); }

void ScreenTest::saveLives(int lives, int countdown) {
    const eng::LocalTime now = clock.localTime();
    LocalDataUtils::saveDataToSD("key_life", lives);
    LocalDataUtils::saveDataToSD("key_life_time", countdown);
    LocalDataUtils::saveStringDataToSD("key_life_timeover", std::to_string(now.secondsOfDay()).c_str());
    // The day is packed into one number: 31 January 2024 gives 20240131. At the fixture's start
    // time of 10:00 the seconds saved above are 36000.
    LocalDataUtils::saveDataToSD("key_biglife", now.year * 10000 + now.month * 100 + now.day);
}
