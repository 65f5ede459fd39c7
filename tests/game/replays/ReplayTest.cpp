// Every built map has a stored replay (assets-src/replays/<Map>.txt), and the
// real game, headless with seed 1 on a fresh data folder, shows the level
// passed before any death when it plays it. One test per map.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ReplayPlayer.h"

namespace {

namespace fs = std::filesystem;

// Maps whose only way on is a moving ladder, which the game does not move yet.
const std::set<std::string> kAwaitingLadders = {"Level6", "AdventureLevel3"};

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> builtMaps() {
    std::vector<std::string> maps = namesIn(FLAGRUN_LEVEL_SOURCES);
    std::erase(maps, "README");
    return maps;
}

class StoredReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(StoredReplay, PassesTheLevelInTheRealGame) {
    const std::string map = GetParam();
    const fs::path script = fs::path(FLAGRUN_REPLAYS) / (map + ".txt");
    if (!fs::exists(script) && kAwaitingLadders.count(map)) GTEST_SKIP() << map << " waits for the moving ladders";
    ASSERT_TRUE(fs::exists(script)) << map << " has no stored replay: build/flagrun-solve " << map;
    const std::string level = levelArgumentOfMap(map);
    ASSERT_FALSE(level.empty()) << map;

    const fs::path work = fs::temp_directory_path() / ("flagrun-replay-" + map + "-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const ReplayOutcome outcome = playReplay(level, script.string(), FLAGRUN_ASSET_DIR, work.string());
    EXPECT_TRUE(outcome.ran) << outcome.log;
    EXPECT_FALSE(outcome.diedBefore) << map << ": the hero dies before the flagpole";
    EXPECT_TRUE(outcome.passed) << map << ": " << outcome.lastFrame << " frames without passing\n" << outcome.log;
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Maps, StoredReplay, ::testing::ValuesIn(builtMaps()),
                         [](const auto& info) { return info.param; });

TEST(StoredReplays, EachIsOfABuiltMap) {
    const std::vector<std::string> maps = builtMaps();
    for (const std::string& replay : namesIn(FLAGRUN_REPLAYS))
        EXPECT_TRUE(std::binary_search(maps.begin(), maps.end(), replay)) << replay << ".txt replays no built map";
}

}  // namespace
