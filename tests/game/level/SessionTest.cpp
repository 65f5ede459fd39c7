// Whole runs of flagrun as its command line asks: a scripted walk traced,
// screenshot and recorded, and the recording replayed to the same trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "TextMap.h"
#include "TraceField.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/storage/DiskSyncs.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/GameSession.h"
#include "game/app/InputScript.h"
#include "game/menus/SaveNotice.h"

namespace {

// Runs whole game sessions from command line options and judges them by what they leave behind:
// the exit code, the trace with one line per frame, screenshots, the recorded input and the save.
// The fixture writes a flat level and a walking script into a temporary folder, and runFlagrun
// plays them for 120 frames. Tests that need other options build their own GameSession, calling
// prepare before run and shutting the director down afterwards. The file helpers split a trace
// into lines and pick numbers out of them.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A newline at the end of the text adds no empty entry, so the size equals the number of trace
// lines and entry n - 1 belongs to frame n.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

// The number after "\"key\":" in a trace line.
float field(const std::string& line, const std::string& key) {
    // A missing key is reported as a failure and read as 0, since std::stof would throw on an
    // empty string and hide which line lacked it.
    const std::string value = traceField(line, key);
    EXPECT_FALSE(value.empty()) << key << " in " << line;
    return value.empty() ? 0 : std::stof(value);
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogLevel(eng::LogLevel::Silent);
        char pattern[] = "/tmp/flagrun-session-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directories(root + "/assets");
        std::vector<std::string> rows(12, std::string(80, '.'));
        rows[10][2] = 'B';
        rows[11] = std::string(80, '#');
        std::ofstream(root + "/assets/Level1.tmx") << textMapTmx(rows);
        // Right goes down on frame 1 and is never released, while jump is held from frame 80 to
        // 81.
        std::ofstream(root + "/walk.txt") << "# walk right, jump once\n1 down right\n80 down jump\n81 up jump\n";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The extra argument is the path for the recording, and leaving it empty records nothing. The
    // result is the exit code of the run, while a failing prepare is reported here.
    int runFlagrun(const std::string& input, const std::string& trace, const std::string& extra = {}) {
        CommandLineOptions o;
        o.assetDir = root + "/assets";
        o.dataDir = root + "/data";
        o.headless = true;
        o.frames = 120;
        o.level = LevelChoice{1, 1};
        o.inputFile = input;
        o.traceFile = trace;
        if (!extra.empty()) o.recordFile = extra;
        o.screenshots.push_back({120, root + "/s.png"});
        o.seed = 7;
        GameSession session(o);
        std::string error;
        EXPECT_TRUE(session.prepare(error)) << error;
        const int code = session.run();
        // The director is shared by the whole process, so it is shut down here for a second run in
        // the same test to start from a new one.
        eng::Director::instance().shutdown();
        return code;
    }

    std::string root;
};

TEST_F(Session, AScriptedWalkIsTracedScreenshotAndRecorded) {
    ASSERT_EQ(runFlagrun(root + "/walk.txt", root + "/t.jsonl", root + "/rec.txt"), 0);
    const auto trace = lines(readFile(root + "/t.jsonl"));
    ASSERT_EQ(trace.size(), 120u);
    EXPECT_NE(trace[0].find("\"scene\":\"CCGameLayer\""), std::string::npos) << trace[0];
    for (int frame = 1; frame <= 60; ++frame) {
        const std::string& line = trace[frame - 1];
        EXPECT_EQ(field(line, "frame"), frame);
        // The walk starts at 3 px a frame and gains 0.04 each frame, so frame 1 expects 3.0 and
        // frame 60 expects 3 + 0.04 * 59 = 5.36.
        EXPECT_NEAR(field(line, "vx"), 3.0f + 0.04f * float(frame - 1), 1e-4) << line;
    }
    // Entry 79 is frame 80, the one on which the script presses jump. The upward speed is already
    // 10 there, and one of the hero's two jumps is used up.
    EXPECT_FLOAT_EQ(field(trace[79], "vy"), 10) << trace[79];
    EXPECT_EQ(field(trace[79], "jumps"), 1);
    EXPECT_NE(trace[79].find("\"inAir\":true"), std::string::npos);
    EXPECT_EQ(field(trace[119], "time"), 298);

    eng::Image shot;
    ASSERT_TRUE(shot.loadFile(root + "/s.png"));
    EXPECT_EQ(shot.width(), 960);
    EXPECT_EQ(shot.height(), 540);

    std::string error;
    auto recorded = parseInputScript(readFile(root + "/rec.txt"), "rec.txt", error);
    ASSERT_TRUE(recorded) << error;
    auto scripted = parseInputScript(readFile(root + "/walk.txt"), "walk.txt", error);
    // The parsed scripts are compared, not the file texts, because walk.txt also holds a comment
    // line. Equality also means the recording adds no release for right, which is still held when
    // the run ends.
    EXPECT_EQ(*recorded, *scripted);
}

TEST_F(Session, ReplayingTheRecordingGivesTheSameTrace) {
    ASSERT_EQ(runFlagrun(root + "/walk.txt", root + "/first.jsonl", root + "/rec.txt"), 0);
    // The seed, level and data folder are the same as in the first run, so the input file is the
    // only thing that differs between the two.
    ASSERT_EQ(runFlagrun(root + "/rec.txt", root + "/second.jsonl"), 0);
    EXPECT_EQ(readFile(root + "/first.jsonl"), readFile(root + "/second.jsonl"));
}

TEST_F(Session, TheBuiltFirstLevelShowsTheWalkBuildUp) {
    const std::string assets = FLAGRUN_ASSET_DIR;
    // The asset folder is fixed when the test is built. Without a built level in it the test is
    // skipped and does not count as failed.
    if (!std::filesystem::exists(assets + "/Level1.tmx")) GTEST_SKIP() << "the assets are not built";
    CommandLineOptions o;
    o.assetDir = assets;
    o.dataDir = root + "/data";
    o.headless = true;
    // The run stops before the script's jump on frame 80, so only the walk is tested.
    o.frames = 40;
    o.level = LevelChoice{1, 1};
    o.inputFile = root + "/walk.txt";
    o.traceFile = root + "/t.jsonl";
    o.screenshots.push_back({40, root + "/s.png"});
    GameSession session(o);
    std::string error;
    ASSERT_TRUE(session.prepare(error)) << error;
    ASSERT_EQ(session.run(), 0);
    eng::Director::instance().shutdown();
    const auto trace = lines(readFile(root + "/t.jsonl"));
    ASSERT_EQ(trace.size(), 40u);
    for (int frame = 1; frame <= 30; ++frame)
        EXPECT_NEAR(field(trace[frame - 1], "vx"), 3.0f + 0.04f * float(frame - 1), 1e-4) << trace[frame - 1];
    EXPECT_TRUE(std::filesystem::exists(root + "/s.png"));
}

TEST_F(Session, WithNoDisplayTheRunFailsAndSuggestsHeadless) {
    // No display of any kind: SDL is left with drivers that show nothing.
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // The values are copied into strings because the pointers getenv returns need not stay valid
    // once the environment changes. Variables that were not set are not saved, and so stay unset
    // afterwards.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names)
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    for (const char* name : names) unsetenv(name);

    CommandLineOptions o;
    o.assetDir = root + "/assets";
    o.dataDir = root + "/data";
    o.mute = true;
    o.frames = 5;
    GameSession session(o);
    std::string error;
    // Preparing has to succeed even without a display, so the failure expected below must come
    // from run.
    ASSERT_TRUE(session.prepare(error)) << error;
    testing::internal::CaptureStderr();
    const int code = session.run();
    const std::string said = testing::internal::GetCapturedStderr();
    eng::Director::instance().shutdown();
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);

    EXPECT_NE(code, 0);
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
}

TEST_F(Session, ABrokenLevelEndsTheRunWithAnError) {
    std::ofstream(root + "/assets/Level1.tmx") << "<map version=";
    // The map is cut off in the middle of a tag. runFlagrun still expects prepare to succeed, so
    // the broken level has to show in the exit code of the run.
    EXPECT_NE(runFlagrun(root + "/walk.txt", root + "/t.jsonl"), 0);
}

// Saving during play: each frame's writes reach the disk together at its end
// (never a sync in the middle of a frame's work, at most one commit a frame),
// and coins picked up are in the store within a second of play.
TEST_F(Session, ALevelSavesCoinsWithinASecondAndSyncsAtMostOnceAFrame) {
    std::vector<std::string> rows(12, std::string(80, '.'));
    rows[10][2] = 'B';
    // The block hangs in the hero's birth column, three rows above it, so the jump on frame 1 hits
    // it from below. The two coins lie on the path walked from frame 40 on.
    rows[7][2] = '?';
    rows[10][6] = rows[10][7] = 'C';
    rows[11] = std::string(80, '#');
    std::ofstream(root + "/assets/Level1.tmx") << textMapTmx(rows);
    std::ofstream(root + "/bump.txt") << "1 down jump\n2 up jump\n40 down right\n100 up right\n";
    CommandLineOptions o;
    o.assetDir = root + "/assets";
    o.dataDir = root + "/data";
    o.headless = true;
    o.frames = 240;
    o.level = LevelChoice{1, 1};
    o.inputFile = root + "/bump.txt";
    o.traceFile = root + "/t.jsonl";
    o.seed = 7;
    GameSession session(o);
    std::string error;
    ASSERT_TRUE(session.prepare(error)) << error;
    // Syncs are counted under the last frame number the frame hook reported. Zero stands for the
    // time before the first report, which is why the counter has one entry more than there are
    // frames.
    long frame = 0;
    std::vector<int> syncsInFrame(size_t(o.frames) + 1, 0);
    int syncsInsideABatch = 0;
    // Opening the save a second time from the test may cause syncs of its own, and this flag keeps
    // them out of the counts.
    bool reading = false;  // the test's own look at the file
    eng::setDiskSyncHook([&] {
        if (reading) return;
        ++syncsInFrame[std::size_t(frame)];
        if (frame > 0 && eng::store().inBatch()) ++syncsInsideABatch;  // (frame 0: the store is opening)  // (frame 0: the store is opening)
    });
    std::string coinsSavedAt200;
    session.setFrameHook([&](long f) {
        frame = f;
        // By frame 200 the hero has been standing for 100 frames, more than a second, so every
        // coin it picked up should be in the store by then.
        if (f != 200) return;
        reading = true;
        coinsSavedAt200 = eng::KeyValueStore::open(root + "/data/save.db")->getString("COIN");
        reading = false;
    });
    ASSERT_EQ(session.run(), 0);
    // The hook refers to local variables of this test, so it is removed before they go away. Doing
    // it before the shutdown also keeps later syncs out of the counts.
    eng::setDiskSyncHook({});
    eng::Director::instance().shutdown();

    const auto trace = lines(readFile(root + "/t.jsonl"));
    ASSERT_EQ(trace.size(), 240u);
    // Entry 30 is frame 31, before the walk begins on frame 40, so these coins can only come from
    // the block. Entry 150 is well after the walk has ended.
    const int fromTheBlock = std::stoi(traceField(trace[30], "coins"));
    EXPECT_GT(fromTheBlock, 0);
    const std::string coins = traceField(trace[150], "coins");
    EXPECT_EQ(coins, std::to_string(fromTheBlock + 2)) << "the block's coins and two picked up";
    EXPECT_EQ(coinsSavedAt200, coins);
    EXPECT_EQ(syncsInsideABatch, 0);
    // One commit a frame at most: the log's frames, and its header when the log starts afresh.
    for (long f = 1; f <= o.frames; ++f) EXPECT_LE(syncsInFrame[std::size_t(f)], 2) << "frame " << f;
}

// A save that cannot be read is told on screen, in plain words, once.
TEST_F(Session, AnUnreadableSaveIsToldOnScreenOnce) {
    std::filesystem::create_directories(root + "/data");
    // The bad save has to be in place before the session starts, so that the store meets it when
    // it opens.
    std::ofstream(root + "/data/save.db") << std::string(5000, 'z');
    CommandLineOptions o;
    o.assetDir = root + "/assets";
    o.dataDir = root + "/data";
    o.headless = true;
    // The run lasts 30 frames longer than the notice, which leaves room to see that it has gone
    // and does not come back by frame kShowFrames + 10.
    o.frames = saveNotice::kShowFrames + 30;
    o.level = LevelChoice{1, 1};
    o.screenshots.push_back({10, root + "/notice.png"});
    GameSession session(o);
    std::string error;
    ASSERT_TRUE(session.prepare(error)) << error;
    // The hook stores the words under the frame number itself, counted from 1, so the list needs
    // more entries than there are frames.
    std::vector<std::string> shown(std::size_t(o.frames) + 2);
    session.setFrameHook([&](long f) { shown[std::size_t(f)] = saveNotice::shownWords(); });
    ASSERT_EQ(session.run(), 0);
    eng::Director::instance().shutdown();
    const std::string words = saveNotice::wordsFor(eng::KeyValueStore::Problem::Unreadable);
    EXPECT_EQ(shown[2], words);
    EXPECT_EQ(shown[std::size_t(saveNotice::kShowFrames)], words);
    EXPECT_EQ(shown[std::size_t(saveNotice::kShowFrames + 10)], "") << "told once, for a few seconds";
    EXPECT_TRUE(std::filesystem::exists(root + "/data/save.db.corrupt-1"));
}

}  // namespace
