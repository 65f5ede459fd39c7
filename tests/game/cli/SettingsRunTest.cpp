// The settings through the real game, as a tester presets them in a data
// folder: a rebound key walks the hero and the old one no longer does, and a
// level that loses the screen comes back on its pause screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunFlagrun.h"
#include "TraceField.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class SettingsRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/flagrun-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        if (!fs::exists(fs::path(FLAGRUN_ASSET_DIR) / "Level1.tmx")) GTEST_SKIP() << "the assets are not built";
        fs::create_directories(root / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void preset(const char* key, const char* value) {
        eng::KeyValueStore::open((root / "data" / "save.db").string())->setString(key, value);
    }
    // Level 1 (or with `level` "" the title) played from `script`; the
    // trace's lines, by frame (line 0 is frame 1).
    std::vector<std::string> play(const std::string& script, int frames, const std::string& level = "adventure:1") {
        std::ofstream(root / "input.txt") << script;
        std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", (root / "data").string(),
                                         "--input", (root / "input.txt").string(), "--frames",
                                         std::to_string(frames), "--trace", (root / "t.jsonl").string()};
        if (!level.empty()) args.insert(args.end(), {"--level", level});
        const Outcome run = runFlagrun(args, root / "said.txt");
        EXPECT_EQ(run.exitCode, 0) << run.said;
        std::ifstream in(root / "t.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string stored(const char* key) {
        return eng::KeyValueStore::open((root / "data" / "save.db").string())->getString(key, "(absent)");
    }
    static float x(const std::vector<std::string>& trace, int frame) {
        return std::stof(traceField(trace.at(std::size_t(frame - 1)), "x"));
    }
    fs::path root;
};

TEST_F(SettingsRun, APresetKeyWalksTheHeroAndTheDefaultOneNoLongerDoes) {
    preset("SETTINGS_KEYS", "{\"right\":[\"l\"]}");
    const auto trace = play("10 keydown l\n40 keyup l\n60 keydown right\n90 keyup right\n", 100);
    ASSERT_EQ(trace.size(), 100u);
    EXPECT_GT(x(trace, 42), x(trace, 10) + 10);
    EXPECT_EQ(x(trace, 92), x(trace, 58));
}

TEST_F(SettingsRun, BackgroundThenForegroundShowsThePauseScreen) {
    const auto trace = play("30 app background\n30 app foreground\n", 40);
    ASSERT_EQ(trace.size(), 40u);
    EXPECT_EQ(traceField(trace[28], "scene"), "\"CCGameLayer\"");
    EXPECT_EQ(traceField(trace[39], "scene"), "\"PauseLayer\"");
    EXPECT_EQ(traceField(trace[39], "time"), traceField(trace[30], "time"));  // the clock stands still
}

TEST_F(SettingsRun, TheKeyboardAloneOpensTheSettingsTurnsTheMusicDownAndCloses) {
    const auto trace = play("20 key left\n"     // shows the focus, on play
                            "30 key left\n"     // the settings button
                            "40 key return\n"   // opens the settings
                            "50 key down\n"     // shows the focus, on the first button
                            "60 key return\n"   // music down a step
                            "70 key escape\n",  // back to the title
                            80, "");
    ASSERT_EQ(trace.size(), 80u);
    EXPECT_EQ(traceField(trace[30], "focus"), "\"settings\"");
    EXPECT_EQ(traceField(trace[50], "scene"), "\"SettingsLayer\"");
    EXPECT_EQ(traceField(trace[50], "focus"), "\"musicdown\"");
    EXPECT_EQ(traceField(trace[79], "scene"), "\"CCMainMenu\"");
    EXPECT_EQ(stored("SETTINGS_MUSIC"), "90");
}

}  // namespace
