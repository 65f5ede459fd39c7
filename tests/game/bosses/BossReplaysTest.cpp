// The stored replays of the boss maps, played by the real game headless from
// a fresh data folder: each beats its boss, and the level is passed 4.3 s
// after the killing hit with the hero alive. Level 8's replay gets past its
// generic boss and over the bridge that falls under it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TraceField.h"

namespace {

namespace fs = std::filesystem;

// Plays recorded input scripts through the real executable as a child process and judges the run
// only by its exit code and the trace it leaves. play() turns the trace into Line records in file
// order, firstFrame() finds when a condition first held, and the tests compare those frame
// numbers. play() empties the fixture's folder before it starts the game, so no save or trace
// carries over from one boss to the next.
constexpr int kPassFrames = 258;   // 4.3 s at 60 frames a second
// With one frame of slack, a boss killed at frame 1000 must give a pass at frame 1257, 1258 or
// 1259.
constexpr int kFrameSlack = 1;

struct Line {
    long frame = 0;
    int boss = -1;
    bool passed = false, dead = false;
};

// The integer after "key": in a trace line.
int field(const std::string& line, const std::string& key) {
    // An empty value becomes -2, which cannot be mistaken for the 0 that means a beaten boss. Text
    // that is not a number would give 0, as atoi does.
    const std::string value = traceField(line, key);
    return value.empty() ? -2 : std::atoi(value.c_str());
}

std::vector<Line> play(const std::string& level, const fs::path& replay, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    const std::string command = std::string(FLAGRUN_BINARY) + " --headless --mute --seed 1 --assets " +
                                FLAGRUN_ASSET_DIR + " --data-dir " + (dir / "data").string() + " --level " + level +
                                " --input " + replay.string() + " --trace " + trace.string() + " 2>/dev/null";
    // A failing run is recorded without stopping here, since a fatal assertion cannot be used in a
    // function that returns a value. The callers stop on an empty list instead.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<Line> lines;
    std::ifstream in(trace);
    for (std::string text; std::getline(in, text);) {
        Line line;
        line.frame = field(text, "frame");
        line.boss = field(text, "boss");
        line.passed = text.find("\"passed\":true") != std::string::npos;
        line.dead = text.find("\"dead\":true") != std::string::npos;
        lines.push_back(line);
    }
    return lines;
}

// The test is a plain function pointer, so the lambdas passed in cannot capture anything. No match
// gives nullopt, which keeps "never happened" apart from a real frame number.
std::optional<long> firstFrame(const std::vector<Line>& lines, bool (*test)(const Line&)) {
    for (const Line& line : lines)
        if (test(line)) return line.frame;
    return std::nullopt;
}

class BossReplays : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("flagrun-boss-replay-" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(BossReplays, EachBossMapsReplayBeatsItsBossAndPassesTheLevelFourPointThreeSecondsLater) {
    for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE("boss " + std::to_string(number));
        const fs::path replay = fs::path(FLAGRUN_REPLAYS) / ("boss" + std::to_string(number) + ".txt");
        ASSERT_TRUE(fs::exists(replay)) << replay;
        const std::vector<Line> lines = play("boss:" + std::to_string(number), replay, dir);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().boss, 5) << "the boss starts with five hit points";
        const auto killed = firstFrame(lines, [](const Line& l) { return l.boss == 0; });
        const auto passed = firstFrame(lines, [](const Line& l) { return l.passed; });
        const auto died = firstFrame(lines, [](const Line& l) { return l.dead; });
        ASSERT_TRUE(killed.has_value()) << "the boss is never beaten";
        ASSERT_TRUE(passed.has_value()) << "the level is never passed";
        EXPECT_NEAR(double(*passed - *killed), double(kPassFrames), double(kFrameSlack));
        // A death after the pass is accepted, one on the same frame is not. The message is
        // evaluated only when the check fails, and then died holds a value.
        EXPECT_FALSE(died && *died <= *passed) << "the hero died at frame " << *died;
    }
}

TEST_F(BossReplays, LevelEightIsFinishedOverTheBridgeThatFallsUnderItsBoss) {
    const fs::path replay = fs::path(FLAGRUN_REPLAYS) / "Level8.txt";
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const std::vector<Line> lines = play("adventure:8", replay, dir);
    ASSERT_FALSE(lines.empty());
    // This map's boss reports 1 at the start, not 5, and its defeat is not required: the test asks
    // for a pass with no death up to that frame.
    EXPECT_EQ(lines.front().boss, 1) << "the generic boss stands on its bridge";
    const auto passed = firstFrame(lines, [](const Line& l) { return l.passed; });
    const auto died = firstFrame(lines, [](const Line& l) { return l.dead; });
    ASSERT_TRUE(passed.has_value());
    EXPECT_FALSE(died && *died <= *passed);
}

}  // namespace
