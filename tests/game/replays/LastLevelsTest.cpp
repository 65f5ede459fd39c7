// The end of each mode, played through the real game: the stored replays of
// the last adventure level and the last challenge level are played by the
// flagrun executable, and what follows the pass is read from the trace and
// the saved data. After level 32 there is no next level; winning challenge
// level 16 ends the run and leads back to the mode select.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PngSize.h"
#include "TraceField.h"
#include "engine/director/Director.h"
#include "engine/platform/ScreenMetrics.h"
#include "engine/storage/KeyValueStore.h"
#include "game/menus/CompleteLayer.h"
#include "game/menus/ResultLayout.h"

namespace {

namespace fs = std::filesystem;

// Where the next button of the complete screen sits in the default window,
// in design units: the box's and button's pictures placed as the screen
// places them (resultLayout), the box at the window's centre.
eng::Vec2 nextButtonPoint() {
    const eng::DisplayOptions window;
    const float winH = eng::kDesignResolution.height, winW = winH * float(window.width) / float(window.height);
    int boxW = 0, boxH = 0, buttonW = 0, buttonH = 0;
    EXPECT_TRUE(pngSize(fs::path(FLAGRUN_ASSET_DIR) / CompleteLayer::kBoxPicture, boxW, boxH));
    EXPECT_TRUE(pngSize(fs::path(FLAGRUN_ASSET_DIR) / CompleteLayer::kNextPicture, buttonW, buttonH));
    return {winW / 2 - float(boxW) / 2 + float(boxW) - resultLayout::kNextFromRight * float(buttonW),
            winH / 2 - float(boxH) / 2 + resultLayout::kRowY * winH};
}
constexpr long kAfterPassFrames = 400;  // the interlude and what follows it
constexpr long kAfterTapFrames = 120;   // time for a next level to start

class LastLevels : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("flagrun-last-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // A map beyond the last level: were there a next button after level
        // 32, it would start this one.
        fs::copy(FLAGRUN_ASSET_DIR, root / "assets", fs::copy_options::recursive);
        fs::copy_file(root / "assets" / "Level1.tmx", root / "assets" / "Level33.tmx");
    }
    void TearDown() override { fs::remove_all(root); }

    // The map's stored replay followed by `extra` events; the trace's lines.
    std::vector<std::string> play(const std::string& map, const std::string& level, const std::string& extra,
                                  long frames) {
        std::ifstream replay(fs::path(FLAGRUN_REPLAYS) / (map + ".txt"));
        EXPECT_TRUE(replay.good()) << map << " has no stored replay";
        std::ostringstream script;
        script << replay.rdbuf() << "\n" << extra;
        fs::remove_all(root / "data");
        std::ofstream(root / "input.txt") << script.str();
        const std::string command = std::string(FLAGRUN_BINARY) + " --headless --mute --seed 1 --assets " +
                                    (root / "assets").string() + " --data-dir " + (root / "data").string() + " --level " +
                                    level + " --input " + (root / "input.txt").string() + " --trace " +
                                    (root / "trace.jsonl").string() + " --frames " + std::to_string(frames) +
                                    " 2>" + (root / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<std::string> lines;
        std::ifstream in(root / "trace.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static long firstFrame(const std::vector<std::string>& lines, const std::string& key, const std::string& value,
                           long from = 1) {
        for (long f = from; f <= long(lines.size()); ++f)
            if (traceField(lines[f - 1], key) == value) return f;
        return 0;
    }
    // The frame of a stored replay's last event (events run in frame order).
    static long lastEventFrame(const std::string& map) {
        std::ifstream replay(fs::path(FLAGRUN_REPLAYS) / (map + ".txt"));
        long last = 0;
        for (std::string line; std::getline(replay, line);)
            if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) last = std::stol(line);
        return last;
    }
    std::vector<std::string> passAndTapNext(const std::string& map, const std::string& level, int& lives);
    std::string saved(const std::string& key) {
        auto store = eng::KeyValueStore::open((root / "data" / "save.db").string());
        return store ? store->getString(key, "absent") : "no store";
    }

    fs::path root;
};

// Plays the map's replay, then taps where the next button of a three-button
// complete screen stands, 30 frames after that screen opens; the trace's lines
// up to `afterTap` frames after the tap, and the lives shown before it.
std::vector<std::string> LastLevels::passAndTapNext(const std::string& map, const std::string& level, int& lives) {
    const auto pass = play(map, level, "", 60 * 300);
    const long passed = firstFrame(pass, "passed", "true");
    EXPECT_GT(passed, 0) << "the stored replay passes " << map;
    const long complete = passed ? firstFrame(pass, "scene", "\"CompleteLayer\"", passed) : 0;
    EXPECT_GT(complete, 0) << "the complete screen opens";
    if (!complete) return {};
    lives = std::stoi(traceField(pass[complete - 1], "lives"));
    const long tapFrame = std::max(complete + 30, lastEventFrame(map) + 1);
    const eng::Vec2 next = nextButtonPoint();
    auto lines = play(map, level,
                      std::to_string(tapFrame) + " tap " + std::to_string(next.x) + " " + std::to_string(next.y) + "\n",
                      tapFrame + kAfterTapFrames);
    EXPECT_EQ(long(lines.size()), tapFrame + kAfterTapFrames);
    return lines;
}

TEST_F(LastLevels, AfterLevel32ThereIsNoNextLevel) {
    int lives = 0;
    // Level 31 first: the same tap starts the next level for a life.
    auto lines = passAndTapNext("Level31", "adventure:31", lives);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(traceField(lines.back(), "scene"), "\"CCGameLayer\"") << "next after level 31 starts level 32";
    EXPECT_EQ(std::stoi(traceField(lines.back(), "lives")), lives - 1);

    lines = passAndTapNext("Level32", "adventure:32", lives);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(traceField(lines.back(), "scene"), "\"CompleteLayer\"") << "no level 33 starts";
    EXPECT_EQ(std::stoi(traceField(lines.back(), "lives")), lives) << "and no life is spent on one";
    EXPECT_EQ(saved("Level33"), "absent") << "no level 33 is opened";
}

TEST_F(LastLevels, WinningChallengeLevel16EndsTheRun) {
    const auto lines = play("AdventureLevel16", "challenge:16", "", 60 * 300);
    const long passed = firstFrame(lines, "passed", "true");
    ASSERT_GT(passed, 0) << "the stored replay passes challenge level 16";
    ASSERT_GT(long(lines.size()), passed + kAfterPassFrames);
    long left = passed;  // the first frame the level is no longer shown
    while (left <= long(lines.size()) && traceField(lines[left - 1], "scene") == "\"CCGameLayer\"") ++left;
    ASSERT_LE(left, long(lines.size())) << "the level gives way to the interlude";
    EXPECT_EQ(firstFrame(lines, "scene", "\"CCGameLayer\"", left), 0) << "no level 17 is started";
    EXPECT_EQ(traceField(lines.back(), "scene"), "\"CCSelectMenu\"") << "the run ends at the mode select";
    EXPECT_EQ(saved("CurrentAdventureLevel"), "1") << "the next run starts from level 1";
}

}  // namespace
