// Every level can be run from the birth point to the flagpole: no gap too
// wide, no wall too high, no spike without a way over, no ladder that leaves
// the hero stranded. Enemies are left to the game's own replays.
#include "HeroRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(LevelRuns, EveryLevelCanBeFinished) {
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(FLAGRUN_LEVEL_SOURCES)) {
        if (entry.path().extension() != ".txt") continue;
        const levels::CompiledLevel level = levels::compileLevel(levels::readLevelSource(entry.path().string()));
        ++checked;
        const auto run = findRunToFlagpole(level);
        EXPECT_TRUE(run.has_value()) << level.mapName << " cannot be finished";
        if (run) {
            EXPECT_LT(run->frames, 150 * 60) << level.mapName << " takes more than half the clock";
        }
    }
    EXPECT_GE(checked, 12);
}

TEST(LevelRuns, LevelOneIsFinishedWalkingRightWithAFewHops) {
    const levels::CompiledLevel level =
        levels::compileLevel(levels::readLevelSource(std::string(FLAGRUN_LEVEL_SOURCES) + "/Level1.txt"));
    const auto run = findRunToFlagpole(level, true);
    ASSERT_TRUE(run.has_value());
    EXPECT_LE(run->jumpFrames.size(), 12u) << "the first level should ask for little more than hops";
}

// The search itself, on flat ground with one pit before the flag.
std::optional<Run> runOverPit(int pitWidth, const std::string& extraObjects, bool rightAlways) {
    constexpr int width = 60, pitStart = 10;
    std::string text = "level adventure 1\nstyle tree\nsize 60 12\nmap\n";
    for (int row = 0; row < 10; ++row) text += std::string(width - 2, '.') + (row >= 2 ? "|" : ".") + ".\n";
    std::string ground(width, '#');
    for (int column = pitStart; column < pitStart + pitWidth; ++column) ground[column] = '.';
    text += ground + "\n" + ground + "\nobjects\nothers BirthPoint 1,9\nothers finalpoint 59,9\n" + extraObjects;
    return findRunToFlagpole(levels::compileLevel(levels::parseLevelSource("pit.txt", text)), rightAlways);
}

TEST(LevelRuns, JumpsClearWhatTheyShouldAndNoMore) {
    EXPECT_TRUE(runOverPit(3, "", true).has_value());
    EXPECT_TRUE(runOverPit(7, "", true).has_value()) << "a double jump clears seven cells";
    EXPECT_FALSE(runOverPit(14, "", false).has_value()) << "nor fourteen";
}

TEST(LevelRuns, ALadderCarriesTheHeroOverAPitNoJumpClears) {
    // a ladder gliding from the near edge to the far edge of a 16-cell pit
    const auto run = runOverPit(16, "gadget ladderLR 18,9 ladderDis=240 LorR=0\n", false);
    ASSERT_TRUE(run.has_value());
    EXPECT_GT(run->stillFrames, 0) << "the hero rides it standing still";
    EXPECT_FALSE(runOverPit(16, "gadget ladderLR 18,9 ladderDis=240 LorR=0\n", true).has_value())
        << "running on, it drops him";
}

}  // namespace
