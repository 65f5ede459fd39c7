// Every level without moving ladders can be run from the birth point to the
// flagpole holding right and tapping jump: no gap too wide, no wall too high,
// no spike without a way over. Enemies are left to the game's own replays.
#include "HeroRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(LevelRuns, LevelsWithoutLaddersCanBeFinishedRunningRight) {
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(FLAGRUN_LEVEL_SOURCES)) {
        if (entry.path().extension() != ".txt") continue;
        const levels::CompiledLevel level = levels::compileLevel(levels::readLevelSource(entry.path().string()));
        bool hasLadder = false;
        for (const levels::PlacedObject& object : level.objects) hasLadder = hasLadder || object.name == "gadget";
        if (hasLadder) continue;
        ++checked;
        EXPECT_TRUE(findRunToFlagpole(level).has_value()) << level.mapName << " cannot be finished";
    }
    EXPECT_GT(checked, 0);
}

TEST(LevelRuns, LevelOneNeedsOnlyAFewJumps) {
    const levels::CompiledLevel level =
        levels::compileLevel(levels::readLevelSource(std::string(FLAGRUN_LEVEL_SOURCES) + "/Level1.txt"));
    const auto taps = findRunToFlagpole(level);
    ASSERT_TRUE(taps.has_value());
    EXPECT_LE(taps->size(), 12u) << "the first level should ask for little more than hops";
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
        return findRunToFlagpole(level);
    };
    EXPECT_TRUE(levelWithPit(3).has_value());
    EXPECT_TRUE(levelWithPit(7).has_value()) << "a double jump clears seven cells";
    EXPECT_FALSE(levelWithPit(12).has_value());
}

}  // namespace
