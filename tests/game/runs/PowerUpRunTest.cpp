// Blocks and rewards in the real game: a small level written for the run is
// compiled beside the built assets, played headless with scripted input, and
// the trace and the saved data are read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "LevelCompiler.h"
#include "TmxWriter.h"
#include "engine/core/Value.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A 40 x 12 adventure level 1 with `row7` as its eighth row (blocks a jump
// from the ground bumps), the hero born at column 6.
std::string levelSource(const std::string& row7, const std::string& extraObjects) {
    std::string source = "level adventure 1\nstyle tree\nsize 40 12\n\nmap\n";
    for (int r = 0; r < 7; ++r) source += std::string(40, '.') + "\n";
    source += row7 + "\n";
    source += std::string(40, '.') + "\n";
    source += std::string(35, '.') + "|...." + "\n";
    source += std::string(40, '#') + "\n" + std::string(40, '#') + "\n";
    source += "\nobjects\nothers BirthPoint 6,9\nothers flagpoint 35,9\nothers finalpoint 37,9\n" + extraObjects;
    return source;
}

class PowerUpRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("flagrun-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // A copy of the built assets (the game follows no link out of its
        // asset folder); writeLevel puts this run's map in place of the first level.
        fs::create_directories(dir);
        fs::copy(FLAGRUN_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeLevel(const std::string& source) {
        const levels::CompiledLevel level = levels::compileLevel(levels::parseLevelSource("Level1.txt", source));
        std::ofstream(dir / "assets" / "Level1.tmx") << levels::writeTmx(level);
    }

    // Plays the level; the trace's lines, one value each.
    std::vector<eng::Value> play(const std::string& script, int frames) {
        std::ofstream(dir / "input.txt") << script;
        const std::string command = std::string(FLAGRUN_BINARY) + " --headless --mute --seed 1 --assets " +
                                    (dir / "assets").string() + " --data-dir " + (dir / "data").string() +
                                    " --level adventure:1 --input " + (dir / "input.txt").string() + " --trace " +
                                    (dir / "trace.jsonl").string() + " --frames " + std::to_string(frames) +
                                    " 2>" + (dir / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<eng::Value> lines;
        std::ifstream trace(dir / "trace.jsonl");
        for (std::string line; std::getline(trace, line);) {
            auto value = eng::Value::fromJson(line);
            EXPECT_TRUE(value) << line;
            if (value) lines.push_back(*value);
        }
        return lines;
    }

    std::unique_ptr<eng::KeyValueStore> savedData() {
        fs::create_directories(dir / "data");
        return eng::KeyValueStore::open((dir / "data" / "save.db").string());
    }

    fs::path dir;
};

TEST_F(PowerUpRun, BumpingACoinBlockSavesTwoCoins) {
    writeLevel(levelSource(std::string(6, '.') + "?" + std::string(33, '.'), ""));
    savedData()->setString("COIN", "5");
    const auto trace = play("5 down jump\n6 up jump\n60 down jump\n61 up jump\n", 120);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front()["coins"].asInt(), 5);
    EXPECT_EQ(trace.back()["coins"].asInt(), 7) << "two coins, once";
    EXPECT_EQ(savedData()->getString("COIN"), "7");
}

TEST_F(PowerUpRun, TwoRewardsGrowTheHeroToTheFireBodyWhichThrows) {
    // Both blocks are bumped while the hero is small, so both give hats; he
    // then walks right after them and eats them one after the other.
    writeLevel(levelSource("...." + std::string("?.?") + std::string(33, '.'),
                           "mushroom MushroomReward 4,7\nmushroom MushroomReward 6,7\n"));
    const auto trace = play("5 down jump\n6 up jump\n"        // the block above the birth point
                            "60 down left\n79 up left\n"      // under the other one
                            "90 down jump\n91 up jump\n"
                            "150 down right\n"                // after the hats
                            "200 down fire\n203 up fire\n",
                            300);
    std::vector<int> bodies;
    int mostEnemies = 0, mostBullets = 0, bulletsWhileSmall = 0;
    for (const eng::Value& line : trace) {
        const int body = line["body"].asInt();
        if (bodies.empty() || bodies.back() != body) bodies.push_back(body);
        mostEnemies = std::max(mostEnemies, line["enemies"].asInt());
        mostBullets = std::max(mostBullets, line["bullets"].asInt());
        if (body != 2) bulletsWhileSmall += line["bullets"].asInt();
    }
    EXPECT_EQ(bodies, (std::vector<int>{1, 0, 2})) << "small, normal, fire";
    EXPECT_EQ(mostEnemies, 2) << "both hats are in the enemy list";
    EXPECT_EQ(trace.back()["enemies"].asInt(), 0) << "eaten ones leave it";
    EXPECT_GT(mostBullets, 0) << "the fire body throws";
    EXPECT_EQ(bulletsWhileSmall, 0);
}

}  // namespace
