// Keys, controller buttons and window sizes in an input script, through the
// real game: the trace names the focused button, the picture takes the new
// size, and the recording of the run plays back the same run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunFlagrun.h"
#include "TraceField.h"
#include "engine/platform/Image.h"

namespace {

namespace fs = std::filesystem;

class DeviceScript : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/flagrun-keys-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        if (!fs::exists(fs::path(FLAGRUN_ASSET_DIR) / "Level1.tmx")) GTEST_SKIP() << "the assets are not built";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string path(const char* name) const { return (root / name).string(); }
    // A fresh title-screen run of `frames` frames playing `script`.
    Outcome play(const std::string& script, const char* trace, std::vector<std::string> more = {}) {
        fs::remove_all(root / "data");
        std::vector<std::string> args = {"--headless", "--seed", "1", "--now", "2024-01-31T10:00:00",
                                         "--data-dir", path("data"), "--input", script, "--trace", path(trace)};
        args.insert(args.end(), more.begin(), more.end());
        return runFlagrun(args, root / "said.txt");
    }
    static std::vector<std::string> lines(const std::string& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    static std::string text(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path root;
};

TEST_F(DeviceScript, KeysAndButtonsMoveTheFocusAndAreRecordedAsPlayed) {
    std::ofstream(path("keys.txt")) << "30 key down\n"
                                       "50 keydown return\n"
                                       "51 keyup return\n"
                                       "140 pad dpright\n"
                                       "150 window 1200x540\n"
                                       "160 keydown left ctrl\n"
                                       "170 keyup left ctrl\n";
    const Outcome first = play(path("keys.txt"), "t.jsonl",
                               {"--record", path("rec.txt"), "--frames", "180", "--screenshot", "175:" + path("s.png")});
    ASSERT_EQ(first.exitCode, 0) << first.said;
    const auto trace = lines(path("t.jsonl"));
    ASSERT_EQ(trace.size(), 180u);
    EXPECT_EQ(traceField(trace[28], "focus"), "null") << "no frame before the first key";
    EXPECT_EQ(traceField(trace[29], "focus"), "\"play\"") << trace[29];
    EXPECT_EQ(traceField(trace[48], "scene"), "\"CCMainMenu\"");
    EXPECT_EQ(traceField(trace[139], "scene"), "\"CCSelectMenu\"") << "Enter pressed the framed button";
    EXPECT_EQ(traceField(trace[138], "focus"), "null") << "a new screen starts without a frame";
    EXPECT_NE(traceField(trace[139], "focus"), "null") << trace[139];
    for (const std::string& line : trace) EXPECT_FALSE(traceField(line, "scene").empty()) << line;

    eng::Image shot;
    ASSERT_TRUE(shot.loadFile(path("s.png")));
    EXPECT_EQ(shot.width(), 1200);
    EXPECT_EQ(shot.height(), 540);

    EXPECT_EQ(text(path("rec.txt")), "30 key down\n50 keydown return\n51 keyup return\n140 pad dpright\n"
                                     "150 window 1200x540\n160 keydown left ctrl\n170 keyup left ctrl\n");
    const Outcome second = play(path("rec.txt"), "again.jsonl", {"--frames", "180"});
    ASSERT_EQ(second.exitCode, 0) << second.said;
    EXPECT_EQ(text(path("again.jsonl")), text(path("t.jsonl")));
}

}  // namespace
