// Frame pacing against absolute deadlines, on a made-up clock, and the
// frame-interval report.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/director/FramePacer.h"
#include "engine/director/FrameStats.h"

namespace eng {
namespace {

constexpr double kTick = 1.0 / 60.0;
constexpr std::int64_t kTickNs = 16'666'667;  // rounded
constexpr std::int64_t kMs = 1'000'000;

TEST(FramePacer, ALoopThatWakesLateStillRunsExactlyOneTickPerFrame) {
    // Each pass sleeps until the deadline and wakes 0.1 to 0.9 ms late (as
    // sleeps do); the old loop, which slept 1/60 s from the start of each
    // pass, drifted until a frame ran two ticks.
    FramePacer pacer(kTick, 5);
    std::int64_t now = 1'000 * kMs;
    pacer.restart(now);
    std::vector<int> ticksPerFrame;
    for (int frame = 0; frame < 3600; ++frame) {
        ticksPerFrame.push_back(pacer.stepsDue(now));
        now = pacer.nextDeadline() + (100'000 + (frame * 7919) % 800'000);
    }
    for (int frame = 0; frame < 3600; ++frame) ASSERT_EQ(ticksPerFrame[frame], 1) << "frame " << frame;
    // A minute of frames is a minute of deadlines, to the nanosecond's rounding.
    EXPECT_NEAR(double(pacer.nextDeadline() - 1'000 * kMs), 3600 * 1e9 * kTick, 1.0);
}

TEST(FramePacer, EarlyWakingRunsNothingAndASlowFrameIsCaughtUp) {
    FramePacer pacer(kTick, 5);
    pacer.restart(0);
    EXPECT_EQ(pacer.stepsDue(0), 1);
    EXPECT_EQ(pacer.stepsDue(kTickNs - 1), 0) << "woken early";
    EXPECT_EQ(pacer.stepsDue(kTickNs), 1);
    // A 40 ms frame: the ticks it missed run at once, and the phase is kept.
    EXPECT_EQ(pacer.stepsDue(kTickNs + 40 * kMs), 2);
    EXPECT_EQ(pacer.nextDeadline(), 4 * kTickNs - 1);
    EXPECT_EQ(pacer.stepsDue(4 * kTickNs), 1);
}

TEST(FramePacer, AStallRunsAtMostTheCapAndIsThenForgotten) {
    FramePacer pacer(kTick, 5);
    pacer.restart(0);
    pacer.stepsDue(0);
    const std::int64_t afterStall = 2'000 * kMs;  // two seconds in a debugger
    EXPECT_EQ(pacer.stepsDue(afterStall), 5);
    EXPECT_EQ(pacer.nextDeadline(), afterStall + kTickNs);
    EXPECT_EQ(pacer.stepsDue(afterStall + 5 * kMs), 0);
    EXPECT_EQ(pacer.stepsDue(afterStall + kTickNs), 1) << "no spiral: one tick per frame again";
}

TEST(FrameStats, PercentilesAndLongFramesOfTheIntervals) {
    FrameStats stats;
    std::int64_t now = 270 * kMs;
    stats.setStart(0);
    stats.framePresented(now);
    // 98 intervals of 16 ms, one of 25 ms, one of 40 ms.
    for (int i = 0; i < 98; ++i) stats.framePresented(now += 16 * kMs);
    stats.framePresented(now += 25 * kMs);
    stats.pause();  // the background: this gap is no interval
    stats.framePresented(now += 5'000 * kMs);
    stats.framePresented(now += 40 * kMs);
    EXPECT_EQ(stats.intervals(), 100u);
    EXPECT_DOUBLE_EQ(stats.percentile(50), 0.016);
    EXPECT_DOUBLE_EQ(stats.percentile(99), 0.025);
    EXPECT_DOUBLE_EQ(stats.percentile(100), 0.040);
    EXPECT_DOUBLE_EQ(stats.longShare(), 0.02);
    EXPECT_NEAR(stats.framesPerSecond(), 100 / (98 * 0.016 + 0.025 + 0.040), 1e-9);
    EXPECT_DOUBLE_EQ(stats.secondsToFirstFrame(), 0.27);
    EXPECT_NE(stats.summary().find("p99 25.00 ms"), std::string::npos) << stats.summary();
}

TEST(FrameStats, TheLongestWorkOfAFrameAndWhichFrameItWas) {
    FrameStats stats;
    EXPECT_DOUBLE_EQ(stats.longestWork(), 0);
    for (std::int64_t work : {3 * kMs, 21 * kMs, 2 * kMs, 35 * kMs, 20 * kMs, 4 * kMs}) stats.frameWorked(work);
    EXPECT_DOUBLE_EQ(stats.longestWork(), 0.035);
    EXPECT_EQ(stats.longestWorkFrame(), 4u);
    EXPECT_EQ(stats.longWorkFrames(), 2u) << "20 ms itself is within the budget";
    EXPECT_NE(stats.summary().find("longest work 35.00 ms (frame 4), 2 over 20 ms"), std::string::npos)
        << stats.summary();
}

}  // namespace
}  // namespace eng
