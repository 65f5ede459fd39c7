// The real flagrun executable given mistakes and hostile input: each is
// refused with one clear message and its exit code, and never hangs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunFlagrun.h"
#include "engine/platform/Image.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own with a small asset folder inside, and runs the executable
// with its output captured in said.txt there. The asset folder holds just Level1.tmx, which is
// what the tests on missing levels and on the help text rely on.
class CommandLineRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // chose.
        char pattern[] = "/tmp/flagrun-cli-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // An asset folder with the first adventure level only.
        fs::create_directories(root / "assets");
        const fs::path built = fs::path(FLAGRUN_ASSET_DIR) / "Level1.tmx";
        // Skipping in SetUp keeps the test body from running; TearDown still runs and removes the
        // folder.
        if (!fs::exists(built)) GTEST_SKIP() << "the assets are not built";
        fs::copy_file(built, root / "assets/Level1.tmx");
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed cleanup can't turn a
        // finished test into a failure.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    Outcome run(const std::vector<std::string>& args) { return runFlagrun(args, root / "said.txt"); }

    std::string path(const char* name) const { return (root / name).string(); }

    fs::path root;
};

TEST_F(CommandLineRun, MistakesAreRefusedWithOneMessageAndExitTwo) {
    // Opening a FIFO for reading blocks until someone opens it for writing, and here nobody does.
    // The program has to look at the kind of file before it opens it, or this run would hang.
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    std::ofstream(path("bad.txt")) << "# a script\n3 down sideways\n";
    std::ofstream(path("header.txt")) << "# flagrun 0.1.0 window 12x5 seed 1\n1 down right\n";
    std::ofstream(path("file")) << "not a folder";
    fs::create_directories(root / "empty");
    const std::string assets = "--assets=" + path("assets"), data = "--data-dir=" + path("data");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The rows cover three stages: input files, asset folders and levels, and the arguments alone.
    // The last row passes 300 letters and a terminal escape, so the message must both shorten and
    // escape what it quotes.
    const Case cases[] = {
        {{"--headless", assets, data, "--input", path("fifo")}, "not a regular file"},
        {{"--headless", assets, data, "--input", path("empty")}, "it is a folder"},
        {{"--headless", assets, data, "--input", path("bad.txt")}, "bad.txt:2: unknown control \"sideways\""},
        {{"--headless", assets, data, "--input", path("header.txt")}, "header.txt:1: the record header's window wants"},
        {{"--headless", "--assets", path("missing"), data}, "/missing\" does not exist"},
        {{"--headless", "--assets", path("empty"), data}, "/empty\" is empty"},
        {{"--headless", "--assets", path("file"), data}, "/file\" is not a folder"},
        {{"--headless", assets, data, "--level", "adventure:2"}, "level adventure:2 is not built (no Level2.tmx"},
        {{"--headless", assets, data, "--level", "boss:1"}, "no boss level is built"},
        {{"--headless", "--frames", "100000001"}, "--frames wants a whole number from 1 to 100000000"},
        {{"--headless", "--frames", "40", "--screenshot", "50:" + path("s.png")}, "after the run's last frame"},
        {{"--level", std::string(300, 'x') + "\x1b[2J"}, "MODE:N (adventure:N, challenge:N or boss:N), got \"xxxxxxxx"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        // Labels a failure with the last argument, which in most rows is the faulty one.
        const std::string what = c.args.back();
        EXPECT_EQ(o.exitCode, 2) << what << ": " << o.said;
        EXPECT_NE(o.said.find(c.says), std::string::npos) << what << ": " << o.said;
        // One newline in the whole output means one message: no usage text after it and no second
        // error caused by the first.
        EXPECT_EQ(std::count(o.said.begin(), o.said.end(), '\n'), 1) << what << ": one line, got " << o.said;
        EXPECT_EQ(o.said.find('\x1b'), std::string::npos) << what;
        EXPECT_LT(o.said.size(), 400u) << what;
    }
    // No row may create the data folder, so refusal has to come before the save store is opened.
    EXPECT_FALSE(fs::exists(root / "data")) << "nothing is saved for a run that cannot start";
}

TEST_F(CommandLineRun, TheTitleStartsWithoutAFirstLevelToPlay) {
    // The first pass has no level file at all, and the second has one whose content is not a map.
    // Both must still reach the title.
    for (const char* level : {"", "broken"}) {
        // On the second pass the file is already gone; remove then just returns false.
        fs::remove(root / "assets/Level1.tmx");
        if (*level) std::ofstream(root / "assets/Level1.tmx") << level;
        // Keeps the folder from being empty, since an empty asset folder is refused with exit code
        // 2 in the test above.
        std::ofstream(root / "assets/README") << "no levels";
        const Outcome o = run({"--headless", "--assets", path("assets"), "--data-dir", path("data"), "--frames", "5",
                               "--trace", path("t.jsonl")});
        EXPECT_EQ(o.exitCode, 0) << level << ": " << o.said;
        std::ifstream trace(path("t.jsonl"));
        std::string last;
        // Keeps the last line, which is the last frame's record and so tells the scene the run
        // ended in.
        for (std::string line; std::getline(trace, line);) last = line;
        EXPECT_NE(last.find("\"scene\":\"CCMainMenu\""), std::string::npos) << level << ": " << last;
    }
}

TEST_F(CommandLineRun, AHeadlessRunStopsAtItsLastScriptedOrScreenshotFrame) {
    std::ofstream(path("walk.txt")) << "1 down right\n30 up right\n";
    // No --frames is given, so the script alone decides the length. Its last event is on frame 30
    // and the trace has one line per frame, hence the 30 lines expected below.
    const Outcome o = run({"--headless", "--assets", path("assets"), "--data-dir", path("data"), "--input",
                           path("walk.txt"), "--trace", path("t.jsonl")});
    ASSERT_EQ(o.exitCode, 0) << o.said;
    std::ifstream trace(path("t.jsonl"));
    int lines = 0;
    for (std::string line; std::getline(trace, line);) ++lines;
    EXPECT_EQ(lines, 30);
}

// What enemies wake to depends on the visible width: a recording names its
// window, and a headless run of it plays in that window unless told otherwise.
TEST_F(CommandLineRun, ARecordingNamesHowItWasMadeAndPlaysBackInItsWindow) {
    std::ofstream(path("walk.txt")) << "1 down right\n20 down jump\n25 up jump\n40 up right\n";
    // The window is left out on purpose, so that each run can name one or take it from the
    // recording. Seed and level are the same in all three runs.
    const std::vector<std::string> common = {"--headless", "--assets", path("assets"), "--seed", "5",
                                             "--level", "adventure:1"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = common;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Each run has its own data folder (d1, d2, d3), so progress saved by one can't change how the
    // next one plays.
    Outcome o = run(with({"--window", "800x480", "--data-dir", path("d1"), "--input", path("walk.txt"), "--record",
                          path("rec.txt"), "--trace", path("made.jsonl")}));
    ASSERT_EQ(o.exitCode, 0) << o.said;
    std::ifstream recording(path("rec.txt"));
    std::string header;
    std::getline(recording, header);
    EXPECT_TRUE(header.starts_with("# flagrun ")) << header;
    // The version between the two checked ends is left open, so a new version number does not
    // break the test.
    EXPECT_TRUE(header.ends_with(" window 800x480 seed 5 level adventure:1")) << header;

    // Names no window, so 800x480 can come only from the recording's header. Frame 40 is the
    // recording's last event and so also the last frame of the run.
    o = run(with({"--data-dir", path("d2"), "--input", path("rec.txt"), "--trace", path("played.jsonl"),
                  "--screenshot", "40:" + path("played.png")}));
    ASSERT_EQ(o.exitCode, 0) << o.said;
    auto text = [&](const char* name) {
        std::ifstream in(path(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Compares the whole trace as text, so a difference in one field on one frame is enough to
    // fail.
    EXPECT_EQ(text("played.jsonl"), text("made.jsonl"));
    eng::Image shot;
    std::string error;
    ASSERT_TRUE(shot.loadFile(path("played.png"), &error)) << error;
    EXPECT_EQ(shot.width(), 800);
    EXPECT_EQ(shot.height(), 480);

    // The command line's size wins over the recording's.
    o = run(with({"--window", "640x480", "--data-dir", path("d3"), "--input", path("rec.txt"), "--frames", "2",
                  "--screenshot", "2:" + path("told.png")}));
    // Two frames are enough here, as only the size of the picture is checked; --frames ends the
    // run well before the recording's events do.
    ASSERT_EQ(o.exitCode, 0) << o.said;
    ASSERT_TRUE(shot.loadFile(path("told.png"), &error)) << error;
    EXPECT_EQ(shot.width(), 640);
}

TEST_F(CommandLineRun, HelpListsTheLevelsTheAssetsHold) {
    // The range 1-1 and the missing challenge levels follow from the single map that SetUp copied.
    const Outcome o = run({"--help", "--assets", path("assets")});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_NE(o.said.find("adventure:N (1-1)"), std::string::npos) << o.said;
    EXPECT_NE(o.said.find("challenge: none built"), std::string::npos) << o.said;
}

}  // namespace
