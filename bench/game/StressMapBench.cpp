// What a level costs as it grows: a generated map holding E walking enemies
// and C spinning coins, built on the tile sets of a real level.
//
//   BM_StressMapUpdate/E/C/awake   one update (no drawing); awake 1 wakes every
//                                  enemy at the start, 0 leaves the far ones asleep
//   BM_StressMapDrawn/E/C          one update and its headless drawing at 960 x 540,
//                                  every enemy awake (most of them off screen)
//   BM_StressMapLoad/E/C           loading the map and building its level
//
// The per-enemy cost stays linear when E doubling doubles the update's time
// above its coin-only base, and the coins add nothing to lookups when C has
// no effect at equal E. The generated maps go into a copy of the built assets
// in a temporary folder (the built ones are left alone).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tilemap/TmxReader.h"
#include "game/app/CCGlobal.h"
#include "game/enemies/CCEnemy.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

namespace fs = std::filesystem;

// The level whose tile sets, style and look the stress maps borrow; the
// generated map replaces it in the copy of the assets.
constexpr int kBaseLevel = 7;
constexpr int kMapRows = 16;
constexpr int kGroundRows = 2;             // land at the bottom
constexpr int kCoinRows = 10;              // coins fill rows 2 .. 11 from the top
constexpr int kFirstCoinRow = 2;
constexpr int kEnemySpacingCells = 2;      // one mushroom every other cell on the ground
constexpr int kMarginCells = 20;           // empty columns at each end
constexpr int kTilePixels = 40;
constexpr int kFramesPerRun = 300;         // the level starts over after this many updates
constexpr int kDrawnWidth = 960, kDrawnHeight = 540;  // the default window, in pixels

struct StressFolders {
    std::string assets;  // copy of the built assets, stress maps written into it
    std::string data;
};

const StressFolders& folders() {
    static StressFolders made;
    if (made.assets.empty()) {
        char pattern[] = "/tmp/flagrun-stress-XXXXXX";
        const std::string root = mkdtemp(pattern) ? pattern : "/tmp/flagrun-stress";
        made.assets = root + "/assets";
        made.data = root + "/data";
        fs::copy(FLAGRUN_ASSET_DIR, made.assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(made.data);
    }
    return made;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first non-empty tile id of a layer of the base level, searched from its bottom row up.
std::uint32_t firstGidOf(const eng::TmxMap& map, const std::string& name) {
    for (const eng::TmxLayer& layer : map.layers) {
        if (layer.name != name) continue;
        for (int row = layer.height - 1; row >= 0; --row)
            for (int col = 0; col < layer.width; ++col)
                if (std::uint32_t gid = layer.gids[std::size_t(row * layer.width + col)]) return gid;
    }
    return 0;
}

// Writes the map with `enemies` mushrooms and `coins` coins over the base level and returns false when
// the base level is missing.
bool writeStressMap(int enemies, int coins, std::string& error) {
    const std::string basePath = std::string(FLAGRUN_ASSET_DIR) + "/Level" + std::to_string(kBaseLevel) + ".tmx";
    const std::string base = readText(basePath);
    eng::TmxMap baseMap;
    eng::FileSystem::instance().setAssetRoot(FLAGRUN_ASSET_DIR);
    if (base.empty() || !eng::loadTmx("Level" + std::to_string(kBaseLevel) + ".tmx", baseMap, error)) {
        if (error.empty()) error = basePath + " is missing";
        return false;
    }
    const std::uint32_t land = firstGidOf(baseMap, "land"), coin = firstGidOf(baseMap, "coin");
    if (!land || !coin) {
        error = basePath + " has no land or no coin tile";
        return false;
    }
    const int coinColumns = (coins + kCoinRows - 1) / kCoinRows;
    const int columns = std::max(coinColumns, enemies * kEnemySpacingCells) + 2 * kMarginCells;
    std::vector<std::uint32_t> landCells(std::size_t(columns * kMapRows), 0), coinCells(landCells.size(), 0);
    for (int row = kMapRows - kGroundRows; row < kMapRows; ++row)
        for (int col = 0; col < columns; ++col) landCells[std::size_t(row * columns + col)] = land;
    for (int i = 0; i < coins; ++i) {
        const int col = kMarginCells + i / kCoinRows, row = kFirstCoinRow + i % kCoinRows;
        coinCells[std::size_t(row * columns + col)] = coin;
    }

    // The base level's header and tile sets, with the new size.
    std::string header = base.substr(0, base.find(" <layer"));
    auto replaceAttribute = [&](const std::string& name, int value) {
        const std::string key = " " + name + "=\"";
        const std::size_t at = header.find(key);
        const std::size_t end = header.find('"', at + key.size());
        header.replace(at + key.size(), end - at - key.size(), std::to_string(value));
    };
    replaceAttribute("width", columns);
    replaceAttribute("height", kMapRows);

    std::ostringstream out;
    out << header;
    int layerId = 1;
    auto layer = [&](const char* name, const std::vector<std::uint32_t>* cells) {
        out << " <layer id=\"" << layerId++ << "\" name=\"" << name << "\" width=\"" << columns << "\" height=\""
            << kMapRows << "\">\n  <data encoding=\"csv\">\n";
        for (std::size_t i = 0; i < std::size_t(columns * kMapRows); ++i)
            out << (cells ? (*cells)[i] : 0) << (i + 1 < std::size_t(columns * kMapRows) ? "," : "\n");
        out << "  </data>\n </layer>\n";
    };
    layer("cloud", nullptr);
    layer("block", nullptr);
    layer("land", &landCells);
    layer("trap", nullptr);
    layer("coin", &coinCells);
    layer("pipe", nullptr);
    layer("flagpole", nullptr);
    const int groundTop = (kMapRows - kGroundRows) * kTilePixels;  // y down: the top of the ground
    out << " <objectgroup id=\"" << layerId << "\" name=\"objects\">\n";
    int id = 1;
    auto object = [&](const char* name, const char* type, int col) {
        out << "  <object id=\"" << id++ << "\" name=\"" << name << "\" type=\"" << type << "\" x=\""
            << col * kTilePixels << "\" y=\"" << groundTop << "\" width=\"40\" height=\"40\"/>\n";
    };
    object("others", "BirthPoint", 2);
    object("others", "flagpoint", columns - 4);
    object("others", "finalpoint", columns - 2);
    for (int i = 0; i < enemies; ++i) object("enemy", "mushroom", kMarginCells + i * kEnemySpacingCells);
    out << " </objectgroup>\n</map>\n";

    std::ofstream(folders().assets + "/Level" + std::to_string(kBaseLevel) + ".tmx", std::ios::binary) << out.str();
    return true;
}

void prepare() {
    eng::setLogLevel(eng::LogLevel::Error);
    eng::FileSystem::instance().setAssetRoot(folders().assets);
    eng::FileSystem::instance().setWritableDir(folders().data);
    eng::closeDefaultStore();
    eng::AudioEngine::instance().useSilentBackend();
    CCGlobal::getGlobalInstance()->m_gameMode = gameModeAdventure;
    CCGlobal::getGlobalInstance()->setCurrentLevel(kBaseLevel);
    AnimationManager::getInstance()->initAnimationMap();
}

bool startStressLevel(benchmark::State& state, bool awake) {
    eng::Scene* scene = CCGameLayer::createScene();
    if (!scene) {
        state.SkipWithError("the stress map could not be loaded");
        return false;
    }
    eng::Director::instance().runWithScene(scene);
    if (awake)
        for (CCEnemy* enemy : CCGameLayer::getLayerInstance()->m_map->m_enemies) enemy->m_enemyState = stateActive;
    return true;
}

bool writeOrSkip(benchmark::State& state, int enemies, int coins) {
    std::string error;
    eng::FileSystem::instance().setAssetRoot(FLAGRUN_ASSET_DIR);
    if (!folders().assets.empty() && writeStressMap(enemies, coins, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// Frames of the stress level; the hero stands at its birth point, kept safe.
void playStressFrames(benchmark::State& state, int enemies, int coins, bool awake, bool draw) {
    if (!writeOrSkip(state, enemies, coins)) return;
    prepare();
    eng::Director& director = eng::Director::instance();
    auto start = [&] {
        director.shutdown();
        if (draw) director.start({eng::DisplayMode::Headless, kDrawnWidth, kDrawnHeight, false, "bench"});
        return startStressLevel(state, awake);
    };
    if (!start()) return;
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerRun) {
            state.PauseTiming();
            if (!start()) return;
            frame = 0;
            state.ResumeTiming();
        }
        CCHero::getHeroInstance()->setSafeTime(true);
        if (draw) director.step(1);
        else director.tick();
        ++frame;
    }
    state.counters["enemies"] = enemies;
    state.counters["coins"] = coins;
    director.shutdown();
}

void BM_StressMapUpdate(benchmark::State& state) {
    playStressFrames(state, int(state.range(0)), int(state.range(1)), state.range(2) != 0, false);
}

void BM_StressMapDrawn(benchmark::State& state) {
    playStressFrames(state, int(state.range(0)), int(state.range(1)), true, true);
}

// Loading the map (reading, layers, coins' sprites, enemies) into a running level.
void BM_StressMapLoad(benchmark::State& state) {
    const int enemies = int(state.range(0)), coins = int(state.range(1));
    if (!writeOrSkip(state, enemies, coins)) return;
    prepare();
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        director.shutdown();
        state.ResumeTiming();
        if (!startStressLevel(state, false)) return;
        director.tick();
    }
    director.shutdown();
}

}  // namespace

BENCHMARK(BM_StressMapUpdate)
    ->ArgNames({"enemies", "coins", "awake"})
    ->ArgsProduct({{100, 200, 400, 800}, {0, 2000, 8000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressMapDrawn)
    ->ArgNames({"enemies", "coins"})
    ->ArgsProduct({{0, 400}, {0, 8000}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressMapLoad)
    ->ArgNames({"enemies", "coins"})
    ->ArgsProduct({{400}, {2000, 8000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
