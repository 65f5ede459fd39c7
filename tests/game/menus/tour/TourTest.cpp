// Trips through the menus as a player makes them: the real flagrun
// executable, headless, on a fresh data folder, driven by taps; the trace
// and save.db say what happened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HeroRun.h"
#include "TraceField.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// Where the screens put their buttons in the default 960 x 540 window
// (design units: 853.3 x 480).
constexpr const char* kPlay = "531 120";
// On fresh data the first world is in front, so this tap opens the grid of levels 1 to 8, which
// the two level taps below need.
constexpr const char* kFrontWorld = "326 240";
constexpr const char* kLevel1 = "107 342";
constexpr const char* kLevel2 = "252 342";
constexpr const char* kShop = "753 42";
constexpr const char* kLivesTab = "746 295";
constexpr const char* kBuy = "546 234";
constexpr const char* kDialogYes = "517 175";
constexpr const char* kCompleteMenu = "301 144";

// The frame of the tap on level 1: the level's own frames start after it.
constexpr int kLevelTapFrame = 130;

// A test may call play more than once: the data folder stays between the calls, so a later game
// starts from what the earlier one saved.
class Tour : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side apart; a leftover
        // folder of the same name is cleared first.
        dir = fs::temp_directory_path() / ("flagrun-tour-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `script` for `frames` frames; the trace's lines.
    std::vector<std::string> play(const std::string& script, int frames) {
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // the game reads it.
        std::ofstream(dir / "input.txt") << script;
        const std::string command = std::string(FLAGRUN_BINARY) + " --headless --mute --seed 1 --assets " +
                                    FLAGRUN_ASSET_DIR + " --data-dir " + (dir / "data").string() + " --input " +
                                    (dir / "input.txt").string() + " --trace " + (dir / "trace.jsonl").string() +
                                    " --frames " + std::to_string(frames) + " 2>" + (dir / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<std::string> lines;
        std::ifstream trace(dir / "trace.jsonl");
        for (std::string line; std::getline(trace, line);) lines.push_back(line);
        return lines;
    }
    // The scenes the trace went through, in order, each once per visit.
    static std::vector<std::string> screens(const std::vector<std::string>& trace) {
        std::vector<std::string> out;
        for (const std::string& line : trace) {
            // The 9 is the length of the text searched for, so the name starts at this index; each
            // line must carry the field.
            const auto at = line.find("\"scene\":\"") + 9;
            const std::string scene = line.substr(at, line.find('"', at) - at);
            if (out.empty() || out.back() != scene) out.push_back(scene);
        }
        return out;
    }
    static int number(const std::string& line, const std::string& key) { return std::stoi(traceField(line, key)); }
    std::unique_ptr<eng::KeyValueStore> saved() { return eng::KeyValueStore::open((dir / "data/save.db").string()); }

    fs::path dir;
};

TEST_F(Tour, FromTheTitleIntoLevel1AndBackToTheWorldMap) {
    const auto level = levels::compileLevel(levels::readLevelSource(std::string(FLAGRUN_LEVEL_SOURCES) + "/Level1.txt"));
    const auto run = findRunToFlagpole(level, true);
    ASSERT_TRUE(run) << "the solver finds no plain run through level 1";
    std::ostringstream script;
    script << "30 tap " << kPlay << "\n100 tap " << kFrontWorld << "\n" << kLevelTapFrame << " tap " << kLevel1 << "\n";
    // Right goes down one frame after the tap and stays down. Frame f of the solved run is frame
    // 130 + f + 1 of the script: a jump at 10 is pressed at 141 and released at 142.
    script << kLevelTapFrame + 1 << " down right\n";
    for (int f : run->jumpFrames)
        script << kLevelTapFrame + f + 1 << " down jump\n" << kLevelTapFrame + f + 2 << " up jump\n";
    // The 120 extra frames give the complete screen time to open: a run of 600 frames puts the tap
    // at 850 and ends the game at 880.
    const int menuTap = kLevelTapFrame + run->frames + 120;
    script << menuTap << " tap " << kCompleteMenu << "\n";
    const auto trace = play(script.str(), menuTap + 30);

    EXPECT_EQ(screens(trace), (std::vector<std::string>{"CCMainMenu", "CCSelectMenu", "CCGameLayer", "CompleteLayer",
                                                        "CCSelectMenu"}));
    // Starting the level cost one of the five lives; passing it gave one back.
    int levelLives = -1;
    bool passed = false;
    for (const std::string& line : trace) {
        // Only the level's first frame counts, since later lines may already include the life
        // given back; -1 means no such frame yet.
        if (levelLives < 0 && line.find("\"scene\":\"CCGameLayer\"") != std::string::npos) levelLives = number(line, "lives");
        passed = passed || line.find("\"passed\":true") != std::string::npos;
    }
    EXPECT_EQ(levelLives, 4);
    EXPECT_TRUE(passed);
    EXPECT_EQ(saved()->getString("Level2"), "yes");
}

TEST_F(Tour, BuyingALifeInTheShopSpendsCoins) {
    play(std::string("30 tap ") + kPlay + "\n", 80);  // the first-run values
    // The coins are set after a first game because the first mode select writes the starting
    // values, 300 coins among them; the second writes none, so the 1000 lasts until the purchase
    // takes 500.
    saved()->setString("COIN", "1000");
    const auto trace = play(std::string("30 tap ") + kPlay + "\n90 tap " + kShop + "\n110 tap " + kLivesTab +
                                "\n120 tap " + kBuy + "\n130 tap " + kDialogYes + "\n",
                            200);
    EXPECT_EQ(screens(trace), (std::vector<std::string>{"CCMainMenu", "CCSelectMenu", "lifeBoxLayer", "CCSelectMenu"}));
    auto store = saved();
    EXPECT_EQ(store->getString("COIN"), "500");
    // The fallback of -1 tells an absent key from a real count.
    EXPECT_EQ(store->getInteger("key_life", -1), 6);
    EXPECT_EQ(number(trace.back(), "lives"), 6);
}

TEST_F(Tour, ALockedLevelOpensWithTheKeyAndThenStarts) {
    // Level 2 starts locked and the player has one key. The first tap on it brings up the unlock
    // dialog, the yes at 130 spends the key, and the tap at 160 starts the level for one of five
    // lives.
    const auto trace = play(std::string("30 tap ") + kPlay + "\n90 tap " + kFrontWorld + "\n110 tap " + kLevel2 +
                                "\n130 tap " + kDialogYes + "\n160 tap " + kLevel2 + "\n",
                            200);
    auto store = saved();
    EXPECT_EQ(store->getString("Level2"), "yes");
    EXPECT_EQ(store->getString("KEY"), "0");
    EXPECT_EQ(screens(trace).back(), "CCGameLayer");
    EXPECT_EQ(number(trace.back(), "lives"), 4);
    EXPECT_EQ(number(trace.back(), "keys"), 0);
}

}  // namespace
