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

// The search itself: a pit wider than any jump stops it, one it can clear does not.
TEST(LevelRuns, APitTooWideForADoubleJumpIsNotCrossed) {
    auto levelWithPit = [](int pitWidth) {
        std::string row9 = std::string(60, '.');
        row9[58] = '|';
        std::string ground(60, '#');
        for (int c = 10; c < 10 + pitWidth; ++c) ground[c] = '.';
        std::string text = "level adventure 1\nstyle tree\nsize 60 12\nmap\n";
        for (int r = 0; r < 9; ++r) text += std::string(59, '.') + (r >= 2 ? "|" : ".") + "\n";
        text += row9 + "\n" + ground + "\n" + ground + "\nobjects\nothers BirthPoint 1,9\n";
        levels::CompiledLevel level = levels::compileLevel(levels::parseLevelSource("pit.txt", text + "others finalpoint 59,9\n"));
        return findRunToFlagpole(level, true);
    };
    EXPECT_TRUE(levelWithPit(3).has_value());
    EXPECT_TRUE(levelWithPit(7).has_value()) << "a double jump clears seven cells";
    EXPECT_FALSE(levelWithPit(14).has_value()) << "not fourteen";
}

}  // namespace
