// What one frame of level 1 costs (the update alone, and the update with the
// headless software drawing), one frame of the busiest level with every enemy
// awake, and the time from start to the first drawn frame.
//
// Runs on the built assets; without a level's map the benchmarks say so and skip.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/enemies/CCEnemy.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

// The hero walks right, jumping now and then, and the level starts over
// after this many frames so every sample is a frame of play.
constexpr int kFramesPerRun = 600;
constexpr int kJumpEvery = 45;
constexpr int kFingerId = 1;

// The built level with the most walking enemies (14 on a 220 x 16 map).
constexpr int kBusiestLevel = 7;

void prepareFolders() {
    static std::string dataDir;
    if (dataDir.empty()) {
        char pattern[] = "/tmp/flagrun-bench-XXXXXX";
        dataDir = mkdtemp(pattern) ? pattern : "/tmp";
    }
    eng::setLogLevel(eng::LogLevel::Error);
    eng::FileSystem::instance().setAssetRoot(FLAGRUN_ASSET_DIR);
    eng::FileSystem::instance().setWritableDir(dataDir);
    eng::closeDefaultStore();
    eng::AudioEngine::instance().useSilentBackend();
    CCGlobal::getGlobalInstance()->m_gameMode = gameModeAdventure;
}

bool startLevel(benchmark::State& state, int number = 1) {
    CCGlobal::getGlobalInstance()->setCurrentLevel(number);
    eng::Scene* scene = CCGameLayer::createScene();
    if (!scene) {
        const std::string message = "Level" + std::to_string(number) + ".tmx could not be loaded from the built assets";
        state.SkipWithError(message.c_str());
        return false;
    }
    eng::Director::instance().runWithScene(scene);
    return true;
}

// Plays level 1: every iteration is one frame; `draw` adds the headless drawing.
void playLevelFrames(benchmark::State& state, bool draw) {
    prepareFolders();
    eng::Director& director = eng::Director::instance();
    director.shutdown();
    if (draw) director.start({eng::DisplayMode::Headless, 960, 540, false, "bench"});
    AnimationManager::getInstance()->initAnimationMap();
    if (!startLevel(state)) return;
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerRun) {
            state.PauseTiming();
            director.shutdown();
            if (draw) director.start({eng::DisplayMode::Headless, 960, 540, false, "bench"});
            if (!startLevel(state)) return;
            frame = 0;
            state.ResumeTiming();
        }
        CCGameLayer* level = CCGameLayer::getLayerInstance();
        const ControlZones zones = level->controlZones();
        if (frame == 0) director.injectTouch(eng::TouchPhase::Began, kFingerId, zones.pressPoint(Control::right));
        if (frame % kJumpEvery == 0) {
            director.injectTouch(eng::TouchPhase::Began, kFingerId + 1, zones.pressPoint(Control::jump));
            director.injectTouch(eng::TouchPhase::Ended, kFingerId + 1, zones.pressPoint(Control::jump));
        }
        if (draw) director.step(1);
        else director.tick();
        ++frame;
    }
    director.shutdown();
}

void BM_Level1FrameUpdate(benchmark::State& state) { playLevelFrames(state, false); }

// The busiest level with every enemy woken at the start: the hero stands at
// its birth point, kept safe so that touches cost their test but end nothing,
// and the level starts over every kFramesPerRun frames. Items per second is
// headless frames per second.
void BM_BusiestLevelAllEnemiesAwake(benchmark::State& state) {
    prepareFolders();
    eng::Director& director = eng::Director::instance();
    director.shutdown();
    AnimationManager::getInstance()->initAnimationMap();
    auto start = [&] {
        if (!startLevel(state, kBusiestLevel)) return false;
        for (CCEnemy* enemy : CCGameLayer::getLayerInstance()->m_map->m_enemies) enemy->m_enemyState = stateActive;
        return true;
    };
    if (!start()) return;
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerRun) {
            state.PauseTiming();
            director.shutdown();
            if (!start()) return;
            frame = 0;
            state.ResumeTiming();
        }
        CCHero::getHeroInstance()->setSafeTime(true);
        director.tick();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
    director.shutdown();
}
void BM_Level1FrameUpdateAndDraw(benchmark::State& state) { playLevelFrames(state, true); }

// From a cold start (empty picture and animation caches) to the first drawn
// frame: catalogue, level, first tick and drawing.
void BM_StartToFirstDrawnFrame(benchmark::State& state) {
    prepareFolders();
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        director.shutdown();
        eng::TextureCache::instance().removeAll();
        eng::AnimationCache::instance().removeAll();
        state.ResumeTiming();
        director.start({eng::DisplayMode::Headless, 960, 540, false, "bench"});
        AnimationManager::getInstance()->initAnimationMap();
        if (!startLevel(state)) return;
        director.step(1);
    }
    director.shutdown();
}

}  // namespace

BENCHMARK(BM_Level1FrameUpdate);
BENCHMARK(BM_BusiestLevelAllEnemiesAwake);
BENCHMARK(BM_Level1FrameUpdateAndDraw);
BENCHMARK(BM_StartToFirstDrawnFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
