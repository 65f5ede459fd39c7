// Every level map the build makes loads through the game's own map class
// and gives the game what it needs: all seven tile layers, the object group,
// a birth point on the map and a way to finish.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameMap.h"

namespace {

// Gives bare file names, not paths, because the test makes this same directory the asset root
// before it loads them. Subdirectories are not searched, and the order is whatever the file system
// yields.
std::vector<std::string> builtMaps() {
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(FLAGRUN_ASSET_DIR)) {
        if (entry.path().extension() == ".tmx") maps.push_back(entry.path().filename().string());
    }
    return maps;
}

TEST(BuiltMaps, EveryMapLoadsWithTheGamesMapClass) {
    eng::setLogLevel(eng::LogLevel::Error);
    // The process id keeps two runs at the same time out of each other's data, which matters
    // because the directory is deleted at the end.
    std::string data = std::filesystem::temp_directory_path() / ("flagrun-maps-" + std::to_string(::getpid()));
    eng::FileSystem::instance().setAssetRoot(FLAGRUN_ASSET_DIR);
    eng::FileSystem::instance().setWritableDir(data);
    eng::AudioEngine::instance().useSilentBackend();
    AnimationManager::getInstance()->initAnimationMap();

    std::vector<std::string> maps = builtMaps();
    // Without a minimum, an empty asset directory would skip the loop and pass.
    ASSERT_GE(maps.size(), 12u) << "the first world's maps are built";
    for (const std::string& file : maps) {
        SCOPED_TRACE(file);
        CCGameMap* map = CCGameMap::create(file.c_str());
        ASSERT_NE(map, nullptr);
        for (auto* layer : {map->m_cloudLayer, map->m_blockLayer, map->m_pipeLayer, map->m_landLayer,
                            map->m_trapLayer, map->m_coinLayer, map->m_flagpoleLayer}) {
            EXPECT_NE(layer, nullptr);
        }
        eng::Vec2 birth = map->getHeroBirthPos();
        EXPECT_GT(birth.x, 0);
        EXPECT_LT(birth.x, map->m_mapSize.width * map->m_tileSize.width);
        // Either a final point right of x 0 or a skeleton boss counts as a way to finish.
        bool canFinish = map->m_finalPoint.x > 0 || map->m_hasSkeletonBoss;
        EXPECT_TRUE(canFinish);
        // Releases this round's map before the next one loads, so map must not be used after it.
        eng::ReleasePool::current().drain();
    }
    eng::Director::instance().shutdown();
    eng::closeDefaultStore();
    std::filesystem::remove_all(data);
}

}  // namespace
