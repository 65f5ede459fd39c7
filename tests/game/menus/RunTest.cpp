// Whole runs of the real flagrun executable, headless: how a level ends as a
// player sees it, read from the trace and the saved data it leaves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TextMap.h"
#include "TraceField.h"
#include "engine/platform/Image.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// The centre of a panel's close button: 0.75 of the button's 52 x 52 inside its top-right corner.
eng::Vec2 closeButtonOf(eng::Size panel) { return {panel.width - 39, panel.height - 39}; }

namespace fs = std::filesystem;

// The default window seen in design units: 480 high, as wide as 960 x 540.
constexpr float kWinW = 480.0f * 960 / 540, kWinH = 480;
// 0.8 * 480 / 6 = 64 units above the bottom edge of the box. The taps on the win box and on the
// lose box share this height.
constexpr float kResultRowY = 0.8f * kWinH / 6;

// Twelve rows of forty columns, top row first: the ground fills row 11 and the hero's birth mark
// stands right above it in row 10. birthColumn must stay below 40.
std::vector<std::string> flatGround(int birthColumn = 2) {
    std::vector<std::string> rows(12, std::string(40, '.'));
    rows[10][birthColumn] = 'B';
    rows[11] = std::string(40, '#');
    return rows;
}

// Gives each test a directory of its own with a copy of the assets, so that maps can be replaced
// freely. A test writes its maps and saved data first, then calls run(), which plays the
// executable to its end and returns the trace, and afterwards looks up frames with firstFrame()
// and stored values with saved(). The data directory outlives a run, so several runs in one test
// continue the same saved game.
class Runs : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running side by side apart; what an earlier
        // process with the same id left there is cleared first.
        root = fs::temp_directory_path() / ("flagrun-runs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(FLAGRUN_ASSET_DIR, root / "assets", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    void writeMap(const std::string& file, const std::vector<std::string>& rows) {
        // Removing the copy first makes the stream create a new file, so permissions copied along
        // with a read-only asset can't block the write.
        fs::remove(root / "assets" / file);
        std::ofstream(root / "assets" / file) << textMapTmx(rows);
    }
    // A map whose flagpole stands a few steps right of the hero.
    void writeFlagpoleLevel(const std::string& file, int birthColumn = 2) {
        auto rows = flatGround(birthColumn);
        // The pole fills rows 4 to 10, down to the ground, four columns right of the hero: column
        // 6 for a birth in column 2, column 14 for column 10. birthColumn may be 35 at most, or
        // the pole leaves the 40 columns.
        for (int r = 4; r <= 10; ++r) rows[r][birthColumn + 4] = 'F';
        writeMap(file, rows);
    }
    void writePitLevel(const std::string& file) {
        auto rows = flatGround();
        // Columns 5 to 7 of the bottom row are opened. No row lies below them, so a hero walking
        // right from column 2 has nothing to land on.
        rows[11][5] = rows[11][6] = rows[11][7] = '.';
        writeMap(file, rows);
    }
    // Measuring the picture itself keeps the tap points right when an asset changes size. A
    // picture that fails to load marks the test failed but doesn't stop it.
    eng::Size pictureSize(const std::string& asset) {
        eng::Image image;
        EXPECT_TRUE(image.loadFile((root / "assets" / asset).string())) << asset;
        return {float(image.width()), float(image.height())};
    }
    // The screen point of a point in a box picture centred on the screen.
    eng::Vec2 inCentredBox(const std::string& box, eng::Vec2 inBox) {
        // The box's lower left corner is the screen centre minus half the box. For a 400 x 300 box
        // the point (200, 64) becomes y = 240 - 150 + 64 = 154, with x at the middle of the
        // screen.
        const eng::Size b = pictureSize(box);
        return {kWinW / 2 - b.width / 2 + inBox.x, kWinH / 2 - b.height / 2 + inBox.y};
    }
    static std::string tap(long frame, eng::Vec2 at) {
        // One line of the input script, such as "150 tap 200.000000 64.000000". The closing
        // newline lets calls be joined with +.
        return std::to_string(frame) + " tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    }
    void save(const std::string& key, const std::string& value) {
        // A test may save before its first run, when the data directory doesn't exist yet.
        fs::create_directories(root / "data");
        auto store = eng::KeyValueStore::open((root / "data" / "save.db").string());
        store->setString(key, value);
    }
    std::string saved(const std::string& key) {
        auto store = eng::KeyValueStore::open((root / "data" / "save.db").string());
        // The fallback "absent" differs from every value the tests expect, so a key never written
        // shows up plainly in the failure message.
        return store->getString(key, "absent");
    }
    // Runs flagrun on `level` with the input script; the trace's lines.
    std::vector<std::string> run(const std::string& script, long frames, const std::string& extra = {},
                                 const std::string& level = "adventure:1") {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the game reads it.
        std::ofstream(root / "input.txt") << script;
        const std::string command = std::string(FLAGRUN_BINARY) + " --headless --mute --seed 1 --assets " +
                                    (root / "assets").string() + " --data-dir " + (root / "data").string() +
                                    " --level " + level + " --input " + (root / "input.txt").string() +
                                    " --trace " + (root / "trace.jsonl").string() + " --frames " +
                                    std::to_string(frames) + " " + extra + " 2>" + (root / "log.txt").string();
        // Only a run that exits with code 0 passes. The check isn't fatal, so the trace is still
        // read and returned after a failure.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<std::string> lines;
        std::ifstream in(root / "trace.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // One line per frame is what the tests' indexing rests on: frame f is lines[f - 1].
        EXPECT_EQ(long(lines.size()), frames);
        return lines;
    }
    // The first frame (from 1) whose line has `key` = `value`, or 0.
    static long firstFrame(const std::vector<std::string>& lines, const std::string& key, const std::string& value,
                           long from = 1) {
        // Values are compared as raw trace text, so a string needs its quotes, as in
        // "\"FailLayer\"", while numbers, true and null go without. Since 0 means not found, check
        // the result before using it as lines[f - 1].
        for (long f = from; f <= long(lines.size()); ++f)
            if (traceField(lines[f - 1], key) == value) return f;
        return 0;
    }

    // Holds assets, data, input.txt, trace.jsonl and log.txt; TearDown deletes them all, after a
    // failed test too.
    fs::path root;
};

TEST_F(Runs, PassingLevel1OpensLevel2AndNextPlaysItForALife) {
    writeFlagpoleLevel("Level1.tmx");
    writeFlagpoleLevel("Level2.tmx", 10);   // born further right: tells the maps apart
    const eng::Size box = pictureSize("game/winbox.png"), next = pictureSize("game/next1.png");
    // Right is held throughout, so the hero walks into the pole. The tap at frame 150 aims 1.25
    // button widths in from the box's right edge: x = 400 for a box 500 wide and a button 80 wide.
    const std::string script =
        "1 down right\n" + tap(150, inCentredBox("game/winbox.png", {box.width - 1.25f * next.width, kResultRowY}));
    const auto lines = run(script, 200);
    const long complete = firstFrame(lines, "scene", "\"CompleteLayer\"");
    ASSERT_GT(complete, 0) << "the complete screen opens";
    // The screen must be open before the tap at frame 150, or the tap would hit nothing.
    ASSERT_LT(complete, 150);
    EXPECT_EQ(traceField(lines[complete - 1], "dialog"), "\"CompleteLayer\"");
    const int livesOnTheCompleteScreen = std::stoi(traceField(lines[complete - 1], "lives"));
    // The search starts at the complete screen because level 1 ran in the same scene; from frame 1
    // it would find level 1 itself.
    const long level2 = firstFrame(lines, "scene", "\"CCGameLayer\"", complete);
    ASSERT_GT(level2, 0) << "next starts a level";
    // Column 10 at 40 units a column is 400. Level 1's hero is born in column 2, 80 by the same
    // measure, so this x belongs to the second map.
    EXPECT_GT(std::stof(traceField(lines[level2 - 1], "x")), 10 * 40);
    EXPECT_EQ(std::stoi(traceField(lines[level2 - 1], "lives")), livesOnTheCompleteScreen - 1);
    EXPECT_EQ(saved("Level2"), "yes");
}

TEST_F(Runs, APitDeathOffersTheReviveThatIsBoughtWith1500Coins) {
    writePitLevel("Level1.tmx");
    // Exactly the price, so the purchase must leave 0 coins.
    save("COIN", "1500");
    const eng::Size offer = pictureSize("game/relifebox.png");
    const eng::Size buy = pictureSize("game/sureCoinBuyBox.png"), yes = pictureSize("game/yes3.png");
    // Right is held from frame 1 to 40, enough to carry the hero into the pit. The tap at 200
    // takes the offer, and the one at 220 says yes in the purchase box that this opens.
    const std::string script =
        "1 down right\n40 up right\n" + tap(200, inCentredBox("game/relifebox.png", {0.5f * offer.width, 0.31f * offer.height})) +
        tap(220, inCentredBox("game/sureCoinBuyBox.png", {0.5f * buy.width + 0.7f * yes.width, 0.25f * buy.height}));
    const auto lines = run(script, 300);
    const long offered = firstFrame(lines, "dialog", "\"reliveBox\"");
    ASSERT_GT(offered, 0);
    EXPECT_EQ(traceField(lines[offered - 1], "dead"), "true");
    // Index 210 is frame 211, between the two taps.
    EXPECT_EQ(traceField(lines[210], "dialog"), "\"sureCoinBuy\"");
    // The hero is also alive before the fall, so the search begins after the tap on yes.
    const long revived = firstFrame(lines, "dead", "false", 221);
    ASSERT_GT(revived, 0);
    // 0.8 s at 60 frames a second is 48 frames, which puts the revival near frame 268; 261 to 270
    // is accepted.
    EXPECT_GT(revived, 220 + 40) << "0.8 s after yes";
    EXPECT_LE(revived, 220 + 50);
    EXPECT_EQ(traceField(lines[revived - 1], "coins"), "0");
    EXPECT_EQ(traceField(lines[revived - 1], "time"), "300");
    EXPECT_EQ(traceField(lines[revived - 1], "dialog"), "null");
}

TEST_F(Runs, ClosingTheOfferAfterATimeOutShowsTheFailedScreen) {
    writeMap("Level1.tmx", flatGround());
    const eng::Size offer = pictureSize("game/relifebox.png");
    // The clock starts at 300 and loses one every 60 frames, so it is empty around frame 18000.
    // The tap at 18070 leaves about a second for the offer to open.
    const long timeOut = 301 * 60 + 10;
    const auto lines = run(tap(timeOut, inCentredBox("game/relifebox.png", closeButtonOf(offer))),
                           timeOut + 10);
    const long offered = firstFrame(lines, "dialog", "\"reliveBox\"");
    ASSERT_GT(offered, 0);
    EXPECT_EQ(traceField(lines[offered - 1], "time"), "0");
    EXPECT_EQ(traceField(lines.back(), "scene"), "\"FailLayer\"");
}

TEST_F(Runs, PauseFreezesTheClockAndContinueGoesOnFromIt) {
    writeMap("Level1.tmx", flatGround());
    const eng::Size box = pictureSize("game/pausebox.png"), retry = pictureSize("game/retry1.png");
    const eng::Vec2 resume = inCentredBox("game/pausebox.png", {box.width / 2 + 1.5f * retry.width + 30, 0.4f * box.height});
    const auto lines = run("100 key pause\n" + tap(700, resume), 760);
    EXPECT_EQ(traceField(lines[150], "scene"), "\"PauseLayer\"");
    EXPECT_EQ(traceField(lines[150], "dialog"), "\"PauseLayer\"");
    const long back = firstFrame(lines, "scene", "\"CCGameLayer\"", 151);
    ASSERT_GE(back, 700);
    // Index 98 is frame 99, the last one before the pause key.
    const int before = std::stoi(traceField(lines[98], "time"));
    EXPECT_EQ(std::stoi(traceField(lines[back - 1], "time")), before);
    // About 60 frames follow the tap at 700, one tick of the clock. Had it run on during the 600
    // paused frames, it would be ten lower still.
    EXPECT_EQ(std::stoi(traceField(lines.back(), "time")), before - 1);
}

TEST_F(Runs, TheBackKeyOpensTheExitDialogAndNoClosesIt) {
    writeMap("Level1.tmx", flatGround());
    const eng::Size box = pictureSize("exit/exitbg.png"), more = pictureSize("exit/more.png");
    // The dialog opens at frame 10, is checked at frame 31 and is tapped at 60, which leaves 20
    // frames for it to close.
    const auto lines = run("10 key back\n" + tap(60, inCentredBox("exit/exitbg.png", {0.65f * more.width, box.height / 6})), 80);
    EXPECT_EQ(traceField(lines[30], "dialog"), "\"ExitLayer\"");
    EXPECT_EQ(traceField(lines.back(), "scene"), "\"CCGameLayer\"");
    EXPECT_EQ(traceField(lines.back(), "dialog"), "null");
}

TEST_F(Runs, ALifeSpentOnARetryComesBackAcrossRunsAfterTwentyMinutes) {
    writePitLevel("Level1.tmx");
    const eng::Size offer = pictureSize("game/relifebox.png"), lose = pictureSize("game/losebox.png");
    // The first tap closes the revive offer, which brings up the failed screen; the second, at
    // frame 260, hits retry there.
    const std::string retry =
        "1 down right\n40 up right\n" + tap(200, inCentredBox("game/relifebox.png", closeButtonOf(offer))) +
        tap(260, inCentredBox("game/losebox.png", {0.5f * lose.width, kResultRowY}));
    auto lines = run(retry, 280, "--now 2024-01-31T23:50:00");
    EXPECT_EQ(traceField(lines.front(), "lives"), "5");
    EXPECT_EQ(traceField(lines.back(), "lives"), "4") << "the retry spent one";
    EXPECT_EQ(traceField(lines.back(), "scene"), "\"CCGameLayer\"");

    // The date changes between the runs, so a wait reckoned from the time of day alone would come
    // out negative.
    lines = run("", 2, "--now 2024-02-01T00:00:00");   // ten minutes later, the next day
    EXPECT_EQ(traceField(lines.front(), "lives"), "4");
    // The life was spent within the 280 frames after 23:50:00, less than five seconds in. The ten
    // extra seconds put this run safely past the twenty minutes.
    lines = run("", 2, "--now 2024-02-01T00:10:10");
    EXPECT_EQ(traceField(lines.front(), "lives"), "5");
}

// A run of the real game started in the background: the level of two coins
// walked over from frame 1, held until a signal ends it.
class SignalledRuns : public Runs {
protected:
    void SetUp() override {
        // The base goes first: it creates the directory that writeMap() writes into.
        Runs::SetUp();
        auto rows = flatGround();
        rows[10][4] = rows[10][5] = 'C';
        writeMap("Level1.tmx", rows);
    }
    // Starts flagrun with the script; windowed runs go through xvfb-run, with
    // the game's own process id written to pid.txt.
    pid_t start(const std::string& script, bool windowed) {
        std::ofstream(root / "input.txt") << script;
        const std::string binary = FLAGRUN_BINARY, assets = (root / "assets").string(),
                          data = (root / "data").string(), input = (root / "input.txt").string();
        // The frame limit is far beyond what a test waits for, so it is the signal that ends the
        // run.
        std::string game = binary + (windowed ? " --mute" : " --headless --mute") + " --assets " + assets +
                           " --data-dir " + data + " --level adventure:1 --input " + input + " --trace " +
                           (root / "trace.jsonl").string() + " --frames 100000000";
        // Windowed, the inner shell starts the game in the background, notes its id from $! and
        // waits, which keeps the virtual display up until the game ends; the id returned by
        // start() is then the launcher's. Headless, exec replaces the shell with the game, so the
        // returned id is the game's own and signals and exit status go straight to and from it.
        if (windowed) game = "xvfb-run -a -s '-screen 0 1024x768x24' sh -c '" + game + " & echo $! > " +
                             (root / "pid.txt").string() + "; wait'";
        else game = "exec " + game;
        const char* argv[] = {"/bin/sh", "-c", game.c_str(), nullptr};
        posix_spawn_file_actions_t logToFile;
        posix_spawn_file_actions_init(&logToFile);
        posix_spawn_file_actions_addopen(&logToFile, 2, (root / "log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, "/bin/sh", &logToFile, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&logToFile);
        // posix_spawn returns an error number instead of setting errno; -1 makes the callers'
        // ASSERT_GT(pid, 0) stop the test.
        return spawned == 0 ? pid : -1;
    }
    // Waits until the trace has grown past `bytes` (it is written in blocks).
    void waitForTrace(std::uintmax_t bytes) {
        // 3000 waits of 10 ms: about 30 seconds before giving up.
        for (int i = 0; i < 3000; ++i) {
            std::error_code ignored;
            // On an error, such as a trace not created yet, file_size returns the largest possible
            // value, which passes the comparison; that is why the error code must be checked as
            // well.
            if (fs::file_size(root / "trace.jsonl", ignored) > bytes && !ignored) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Not fatal, so the caller still goes on to signal and reap its child.
        ADD_FAILURE() << "the run did not get going";
    }
    static constexpr std::uintmax_t kPastTheCoins = 200 * 1024;  // trace bytes, some seconds of play
};

TEST_F(SignalledRuns, SigtermSigintAndSighupEndARunTheWayLeavingDoesAndKeepTheCoinsCollected) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // Each signal starts afresh: old data could supply the expected 2 coins, and an old trace
        // would end the wait before the new run had played.
        fs::remove_all(root / "data");
        fs::remove(root / "trace.jsonl");
        const pid_t pid = start("1 down right\n40 up right\n", false);
        ASSERT_GT(pid, 0);
        waitForTrace(kPastTheCoins);
        ASSERT_EQ(::kill(pid, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A signal left to its default action would show as WIFSIGNALED instead.
        EXPECT_TRUE(WIFEXITED(status)) << strsignal(signal) << ": the run ended by itself, not by the signal";
        EXPECT_EQ(WEXITSTATUS(status), 0) << strsignal(signal);
        EXPECT_EQ(saved("COIN"), "2") << strsignal(signal);
    }
}

TEST_F(SignalledRuns, CoinsCollectedSurviveAKillInTheMiddleOfTheLevel) {
    const pid_t pid = start("1 down right\n40 up right\n", false);
    ASSERT_GT(pid, 0);
    waitForTrace(kPastTheCoins);
    // SIGKILL can't be caught, so the game gets no chance to save on the way out: the coins must
    // have been stored while playing.
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(saved("COIN"), "2");
}

TEST_F(SignalledRuns, TwoGamesOnTheSameSavedDataKeepBothTheirCoins) {
    // Each walks over the two coins, then stands; they run side by side.
    auto spawnRun = [&](const std::string& trace) {
        // Both games share the data directory and the input script but need separate trace files.
        // They end by themselves after 600 frames.
        const std::string command = "exec " + std::string(FLAGRUN_BINARY) + " --headless --mute --assets " +
                                    (root / "assets").string() + " --data-dir " + (root / "data").string() +
                                    " --level adventure:1 --input " + (root / "input.txt").string() + " --trace " +
                                    (root / trace).string() + " --frames 600";
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        return pid;
    };
    std::ofstream(root / "input.txt") << "1 down right\n40 up right\n";
    // How the two games' writes interleave varies from run to run, so the race is tried five
    // times, each on empty data.
    for (int trial = 0; trial < 5; ++trial) {
        fs::remove_all(root / "data");
        // Both are started before either is waited for, otherwise they would run one after the
        // other.
        const pid_t first = spawnRun("first.jsonl"), second = spawnRun("second.jsonl");
        int status = 0;
        ASSERT_EQ(::waitpid(first, &status, 0), first);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(::waitpid(second, &status, 0), second);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Two coins from each game. If one game wrote back its own total over the other's, 2 would
        // remain.
        EXPECT_EQ(saved("COIN"), "4") << "trial " << trial;
    }
}

TEST_F(SignalledRuns, AWindowedRunInTheBackgroundEndsWithinASecondOfSigterm) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const pid_t launcher = start("1 down right\n40 up right\n100 app background\n", true);
    ASSERT_GT(launcher, 0);
    // Well after frame 100 in real time: the game stands in the background.
    pid_t game = 0;
    // Up to ten seconds. While pid.txt is missing or still empty the read leaves game at 0 and the
    // loop goes on.
    for (int i = 0; i < 1000 && game <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(root / "pid.txt") >> game;
    }
    ASSERT_GT(game, 0) << "the game did not start";
    std::this_thread::sleep_for(std::chrono::seconds(4));
    ASSERT_EQ(::kill(game, SIGTERM), 0);
    const auto signalled = std::chrono::steady_clock::now();
    // Signal 0 only asks whether the process exists. The game is a grandchild here, so waitpid
    // can't be used on it; the inner shell's wait reaps it, after which the id is gone. Polling
    // for 3 seconds lets a late end be measured rather than cut off at the limit.
    while (::kill(game, 0) == 0 && std::chrono::steady_clock::now() - signalled < std::chrono::seconds(3))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto took = std::chrono::steady_clock::now() - signalled;
    EXPECT_LT(took, std::chrono::seconds(1)) << "the game kept running in the background";
    // A game still running would keep the launcher alive and block the waitpid below.
    if (::kill(game, 0) == 0) ::kill(game, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(saved("COIN"), "2");
}

}  // namespace
