// Keys, controller buttons and window sizes in an input script, through the
// real game: the trace names the focused button, the picture takes the new
// size, and the recording of the run plays back the same run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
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

// Plays a script through the executable and reads back the trace, the recording or a screenshot.
// Each trace line is one frame and frames count from 1, so trace[29] is frame 30; the checks below
// depend on that shift throughout.
class DeviceScript : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/flagrun-keys-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // The runs here use the built assets directly instead of a copy, so without them there is
        // nothing to play.
        if (!fs::exists(fs::path(FLAGRUN_ASSET_DIR) / "Level1.tmx")) GTEST_SKIP() << "the assets are not built";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string path(const char* name) const { return (root / name).string(); }
    // A fresh title-screen run of `frames` frames playing `script`.
    Outcome play(const std::string& script, const char* trace, std::vector<std::string> more = {}) {
        // The save folder is deleted before each run, so two runs in one test start from the same
        // state. With the seed and the clock fixed as well, their traces can be compared as text.
        fs::remove_all(root / "data");
        std::vector<std::string> args = {"--headless", "--seed", "1", "--now", "2024-01-31T10:00:00",
                                         "--data-dir", path("data"), "--input", script, "--trace", path(trace)};
        // Options from the test go after the common ones, for instance the level, the length of
        // the run or more files to write.
        args.insert(args.end(), more.begin(), more.end());
        return runFlagrun(args, root / "said.txt");
    }
    // The trace as a list in frame order: frame f is at index f - 1.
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
    // Fatal on a wrong length, because the checks below index up to frame 140.
    ASSERT_EQ(trace.size(), 180u);
    EXPECT_EQ(traceField(trace[28], "focus"), "null") << "no frame before the first key";
    EXPECT_EQ(traceField(trace[29], "focus"), "\"play\"") << trace[29];
    // Frame 49, the last before Return goes down on 50: the key on frame 30 only showed the focus
    // and left the screen alone.
    EXPECT_EQ(traceField(trace[48], "scene"), "\"CCMainMenu\"");
    EXPECT_EQ(traceField(trace[139], "scene"), "\"CCSelectMenu\"") << "Enter pressed the framed button";
    // Frame 139, just before the pad press on 140. That press is the new screen's first and brings
    // up a focus there.
    EXPECT_EQ(traceField(trace[138], "focus"), "null") << "a new screen starts without a frame";
    EXPECT_NE(traceField(trace[139], "focus"), "null") << trace[139];
    for (const std::string& line : trace) EXPECT_FALSE(traceField(line, "scene").empty()) << line;

    eng::Image shot;
    ASSERT_TRUE(shot.loadFile(path("s.png")));
    // The window changes on frame 150 and the picture is taken on 175, so it must have the new
    // size.
    EXPECT_EQ(shot.width(), 1200);
    EXPECT_EQ(shot.height(), 540);

    // After the header comment that says how the run was made, the events as played.
    const std::string recorded = text(path("rec.txt"));
    // The header is one line, so the events begin right after the first newline.
    const std::size_t headerEnd = recorded.find('\n') + 1;
    EXPECT_EQ(recorded.rfind("# ", 0), 0u) << recorded;
    // The script is already written the way the recorder writes events, so the recording must
    // repeat it word for word, frame numbers included.
    EXPECT_EQ(recorded.substr(headerEnd), "30 key down\n50 keydown return\n51 keyup return\n140 pad dpright\n"
                                          "150 window 1200x540\n160 keydown left ctrl\n170 keyup left ctrl\n");
    // Plays the recording in place of the script, again from an empty save folder. The equal
    // traces below show that it holds everything that affected the run.
    const Outcome second = play(path("rec.txt"), "again.jsonl", {"--frames", "180"});
    ASSERT_EQ(second.exitCode, 0) << second.said;
    EXPECT_EQ(text(path("again.jsonl")), text(path("t.jsonl")));
}

// Frames (from 1) at which the trace first shows `value` in `field`; 0 if never.
std::size_t firstFrameWith(const std::vector<std::string>& trace, const char* field, const std::string& value,
                           std::size_t from = 1) {
    // Both the start and the result are frame numbers, hence the index f - 1. The search begins at
    // the given frame and includes it.
    for (std::size_t f = from; f <= trace.size(); ++f)
        if (traceField(trace[f - 1], field) == value) return f;
    // Frames count from 1, so 0 can't be mistaken for a match.
    return 0;
}

// Follows two rules through one run: the first press on a screen or dialog shows the focus and
// does nothing else, and a key held since the previous screen does not count as a press on the new
// one.
TEST_F(DeviceScript, TheFirstPressOnAScreenOnlyShowsTheFocusAndKeysHeldFromBeforeDoNothing) {
    std::ofstream(path("keys.txt")) << "30 key return\n"      // shows the frame on "play"
                                       "40 key space\n"       // presses it
                                       "45 keydown return\n"  // during the slide: held into the next screen
                                       "150 keyup return\n"
                                       "160 key space\n"      // the new screen's first press
                                       "170 key escape\n"     // the exit dialog
                                       "180 key return\n"     // shows its frame, on "no"
                                       "190 key escape\n";    // Back is its "no"
    const Outcome o = play(path("keys.txt"), "t.jsonl", {"--frames", "220"});
    ASSERT_EQ(o.exitCode, 0) << o.said;
    const auto trace = lines(path("t.jsonl"));
    ASSERT_EQ(trace.size(), 220u);
    EXPECT_EQ(traceField(trace[29], "focus"), "\"play\"");
    // Frame 39, just before Space on frame 40 presses the button that Return had framed.
    EXPECT_EQ(traceField(trace[38], "scene"), "\"CCMainMenu\"") << "the first Return pressed nothing";
    // The frame on which the slide ends is not fixed here, so it is looked up and the checks start
    // from it.
    const std::size_t menu = firstFrameWith(trace, "scene", "\"CCSelectMenu\"");
    ASSERT_GT(menu, 40u);
    // Runs up to frame 159, the last before Space. Return is held until 150, so the loop covers
    // both the held key and its release, and neither may show a focus or leave the screen.
    for (std::size_t f = menu; f < 160; ++f) {
        EXPECT_EQ(traceField(trace[f - 1], "focus"), "null") << "the held Return is not this screen's press: " << f;
        EXPECT_EQ(traceField(trace[f - 1], "scene"), "\"CCSelectMenu\"") << f;
    }
    // Space on frame 160 brings up the focus, and no dialog may open with it.
    EXPECT_NE(traceField(trace[159], "focus"), "null") << trace[159];
    EXPECT_EQ(traceField(trace[159], "dialog"), "null") << "a first press opens nothing";
    EXPECT_EQ(traceField(trace[169], "dialog"), "\"ExitLayer\"");
    // Escape opens the dialog without a frame, so the Return ten frames later counts as the
    // dialog's first press.
    EXPECT_EQ(traceField(trace[169], "focus"), "null");
    EXPECT_EQ(traceField(trace[179], "focus"), "\"no\"");
    // The dialog is still open on frame 180, so that first Return framed "no" without pressing it.
    EXPECT_EQ(traceField(trace[179], "dialog"), "\"ExitLayer\"") << "the game did not quit";
    EXPECT_EQ(traceField(trace[189], "dialog"), "null") << trace[189];
    EXPECT_EQ(traceField(trace[219], "scene"), "\"CCSelectMenu\"");
}

// Checks that one dialog opened over another takes the keys, and that closing it gives them back
// to the one beneath with its focus kept.
TEST_F(DeviceScript, TheReviveOfferAndItsDialogAnswerTheKeyboard) {
    // Walking right on level 6 meets an enemy at once; Space is mashed all along.
    std::ofstream(path("keys.txt")) << "1 down right\n100 up right\n"
                                       "140 key space\n"    // shows "yes"
                                       "150 key space\n"    // too few coins: the shortage dialog
                                       "170 key escape\n"   // closes it, back on the offer
                                       "190 key escape\n";  // declines the offer
    const Outcome o = play(path("keys.txt"), "t.jsonl", {"--level", "adventure:6", "--frames", "230"});
    ASSERT_EQ(o.exitCode, 0) << o.said;
    const auto trace = lines(path("t.jsonl"));
    ASSERT_EQ(trace.size(), 230u);
    // The frame of the hero's death is not fixed, so the offer is looked up; it must come before
    // frame 140 or the first Space would land on the running level.
    const std::size_t offer = firstFrameWith(trace, "dialog", "\"reliveBox\"");
    ASSERT_GT(offer, 0u);
    ASSERT_LT(offer, 140u);
    EXPECT_EQ(traceField(trace[offer - 1], "focus"), "null");
    EXPECT_EQ(traceField(trace[139], "focus"), "\"yes\"");
    // The first Space framed "yes" and the offer is still open; the second, on frame 150, presses
    // it.
    EXPECT_EQ(traceField(trace[139], "dialog"), "\"reliveBox\"");
    // The save folder is new, so there are too few coins for the revive, and the shortage dialog
    // opens in place of it.
    EXPECT_EQ(traceField(trace[149], "dialog"), "\"coinNotEnough\"");
    EXPECT_EQ(traceField(trace[169], "dialog"), "\"reliveBox\"");
    EXPECT_EQ(traceField(trace[169], "focus"), "\"yes\"") << "the focus went back where it was";
    // Declined on frame 190; the last frame, 230, leaves 40 frames for the failed screen to come
    // up.
    EXPECT_EQ(traceField(trace[229], "scene"), "\"FailLayer\"");
}

// Reaches the locked level with keys and pad buttons alone, then checks that Escape means "no" and
// that it answers just the dialog on top.
TEST_F(DeviceScript, EscapeAnswersTheUnlockDialogNoAndSpendsNothing) {
    // Title, world map, the first world's grid, level 2 (locked) by keys alone.
    std::ofstream(path("keys.txt")) << "30 key return\n40 key return\n"
                                       "120 pad a\n130 pad a\n"  // the world opens
                                       "150 pad dpright\n"       // level 2
                                       "160 pad a\n"             // the unlock dialog
                                       "180 key escape\n";
    const Outcome o = play(path("keys.txt"), "t.jsonl", {"--frames", "200"});
    ASSERT_EQ(o.exitCode, 0) << o.said;
    const auto trace = lines(path("t.jsonl"));
    EXPECT_EQ(traceField(trace[149], "focus"), "\"level2\"");
    EXPECT_EQ(traceField(trace[159], "dialog"), "\"sureKeyUnlock\"");
    EXPECT_EQ(traceField(trace[159], "focus"), "\"no\"") << "the frame is on the dialog's answer";
    EXPECT_EQ(traceField(trace[179], "dialog"), "null");
    // Escape on the bare screen opens the exit dialog, as in the test above. Here the same key
    // press must be used up by the dialog it closes.
    EXPECT_EQ(traceField(trace[179], "scene"), "\"CCSelectMenu\"") << "no exit dialog over it";
    EXPECT_EQ(traceField(trace[179], "focus"), "\"level2\"");
    // Compares the keys held on frame 150, before the dialog opened, with those on the last frame.
    EXPECT_EQ(traceField(trace[199], "keys"), traceField(trace[149], "keys"));
}

// Finger 1 walks and finger 2 jumps, so the moves and the release of one must leave the control
// held by the other alone.
TEST_F(DeviceScript, EveryFingerCountsAndAFingerSlidingOntoTheOtherArrowTurnsTheHero) {
    // One thumb holds "right" while the other taps and wiggles on "jump"; then the
    // first slides onto "left". Window 960 x 540: jump's zone is centred at (780, 56).
    std::ofstream(path("touch.txt")) << "1 touch down 1 200 60\n"
                                        "10 touch down 2 780 56\n"
                                        "12 touch move 2 782 58\n"
                                        "14 touch move 2 778 54\n"
                                        "16 touch move 2 781 57\n"
                                        "18 touch up 2 781 57\n"
                                        "60 touch move 1 60 60\n"
                                        "100 touch up 1 60 60\n";
    const Outcome o = play(path("touch.txt"), "t.jsonl", {"--level", "adventure:1", "--frames", "110"});
    ASSERT_EQ(o.exitCode, 0) << o.said;
    const auto trace = lines(path("t.jsonl"));
    ASSERT_EQ(trace.size(), 110u);
    // Frame 11, one frame after the second finger came down.
    EXPECT_EQ(traceField(trace[10], "inAir"), "true") << "the second thumb jumped";
    // Compares each of the frames 12 to 59 with the one before it. Speed may grow or stay but not
    // drop, so a walk released for a single frame would show. The range also covers finger 2
    // lifting on frame 18.
    for (std::size_t f = 12; f < 60; ++f) {
        EXPECT_GE(std::stof(traceField(trace[f - 1], "vx")), std::stof(traceField(trace[f - 2], "vx")))
            << "the run keeps its speed while the other thumb moves: frame " << f;
        EXPECT_EQ(traceField(trace[f - 1], "face"), "1") << f;
    }
    // Frame 60 is the frame of the slide itself, so the turn must not wait for the finger to be
    // lifted.
    EXPECT_EQ(traceField(trace[59], "face"), "0") << "the slide onto left turned the hero";
    // The hero was running right, so the speed has to pass through zero first; by frame 81 it must
    // point left.
    EXPECT_LT(std::stof(traceField(trace[80], "vx")), 0);
    // Frame 106, six frames after the lift. The text must be exactly "0", so leftover speed would
    // fail.
    EXPECT_EQ(traceField(trace[105], "vx"), "0") << "lifting the last finger stops the walk";
}

TEST_F(DeviceScript, LosingTheLastHeartInABossFightShowsTheBeatenHeroBeforeTheFailedScreen) {
    // The stored boss 1 run up to the arena, then hands off: the boss wins.
    std::ifstream replay(std::string(FLAGRUN_REPLAYS) + "/boss1.txt");
    std::ofstream script(path("boss.txt"));
    for (std::string line; std::getline(replay, line);)
        if (!line.empty() && line[0] != '#' && std::stol(line) < 1250) script << line << "\n";
    // The cut may leave controls pressed whose release came later in the replay, so all of them
    // are let go. Frame 1250 follows the last copied frame, which is at most 1249, so frames do
    // not go down.
    script << "1250 up left\n1250 up right\n1250 up jump\n1250 up fire\n";
    // Closed by hand because the game reads the file before this stream would go out of scope;
    // unwritten lines would be missing.
    script.close();
    const Outcome o = play(path("boss.txt"), "t.jsonl", {"--level", "boss:1", "--frames", "2400"});
    ASSERT_EQ(o.exitCode, 0) << o.said;
    const auto trace = lines(path("t.jsonl"));
    const std::size_t death = firstFrameWith(trace, "dead", "true");
    // A death before 1250 would mean that the replayed part no longer reaches the arena alive.
    ASSERT_GT(death, 1250u) << "the boss won";
    const std::size_t failed = firstFrameWith(trace, "scene", "\"FailLayer\"");
    ASSERT_GT(failed, 0u);
    // 1.5 s of the beaten hero in the arena, as a death under the revive offer shows it.
    EXPECT_GE(failed - death, 85u);
    EXPECT_LE(failed - death, 95u);
    // No dialog may appear from the death up to the failed screen, so the revive offer is not made
    // here.
    for (std::size_t f = death; f < failed; ++f) EXPECT_EQ(traceField(trace[f - 1], "dialog"), "null") << f;
}

TEST_F(DeviceScript, ThePauseScreenShowsTheLevelAsTheFrameBeforeItShowedIt) {
    // Walk a while so the background has scrolled, stop, then pause.
    std::ofstream(path("pause.txt")) << "1 down right\n200 up right\n240 key pause\n";
    // Frame 239 is the last before the pause key on 240, and the hero has had no input since 200.
    // The second picture waits until 245, after the pause screen has opened.
    const Outcome o = play(path("pause.txt"), "t.jsonl",
                           {"--level", "adventure:1", "--frames", "245", "--screenshot", "239:" + path("before.png"),
                            "--screenshot", "245:" + path("paused.png")});
    ASSERT_EQ(o.exitCode, 0) << o.said;
    eng::Image before, paused;
    ASSERT_TRUE(before.loadFile(path("before.png")));
    ASSERT_TRUE(paused.loadFile(path("paused.png")));
    ASSERT_EQ(before.width(), paused.width());
    // Outside the pause box the screen is the frame before, greyed (166/255 of each channel).
    const int w = before.width(), h = before.height();
    // Shares of the picture's size, so the box scales with the window. At 960 by 540 it spans
    // about 211 to 749 across and 124 to 416 down.
    auto inBox = [&](int x, int y) { return x > w * 0.22 && x < w * 0.78 && y > h * 0.23 && y < h * 0.77; };
    int compared = 0, different = 0;
    // Takes every second pixel in both directions, a quarter of the picture, which is plenty for a
    // count of differences.
    for (int y = 0; y < h; y += 2) {
        for (int x = 0; x < w; x += 2) {
            if (inBox(x, y)) continue;
            const eng::Color4 a = before.pixel(x, y), b = paused.pixel(x, y);
            const int channels[3][2] = {{a.r, b.r}, {a.g, b.g}, {a.b, b.b}};
            bool same = true;
            // A channel of 200 should come out as 200 * 166 / 255 = 130, and 122 to 138 is
            // accepted. One channel out of range makes the whole pixel count as different.
            for (const auto& c : channels) same = same && std::abs(c[0] * 166 / 255 - c[1]) <= 8;
            ++compared;
            if (!same) ++different;
        }
    }
    // Allows just under one sampled pixel in a hundred. At 960 by 540, 90595 pixels are compared
    // outside the box, so up to 904 may differ; a background that jumped on pausing would change
    // far more.
    EXPECT_LT(different, compared / 100) << different << " of " << compared << " pixels differ";
}

}  // namespace
