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

TEST(LevelRuns, EveryChallengeLevelsHiddenBlockCanBeBumped) {
    for (int number = 1; number <= 16; ++number) {
        const fs::path source = fs::path(FLAGRUN_LEVEL_SOURCES) / ("AdventureLevel" + std::to_string(number) + ".txt");
        if (!fs::exists(source)) continue;
        const levels::CompiledLevel level = levels::compileLevel(levels::readLevelSource(source.string()));
        EXPECT_TRUE(findRunToHiddenBlock(level).has_value()) << level.mapName << ": its extra life is out of reach";
    }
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

TEST(LevelRuns, ALadderTakesTheHeroOverAPitNoJumpClears) {
    EXPECT_FALSE(runOverPit(16, "", false).has_value());
    // a ladder gliding between the two edges of the pit
    EXPECT_TRUE(runOverPit(16, "gadget ladderLR 18,9 ladderDis=240 LorR=0\n", false).has_value());
    // one that never moves still makes a stepping stone in the middle
    EXPECT_TRUE(runOverPit(16, "gadget ladderLR 18,9 ladderDis=240 LorR=7\n", false).has_value());
    // but not one far above the hero's reach
    EXPECT_FALSE(runOverPit(16, "gadget ladderLR 18,1 ladderDis=240 LorR=7\n", false).has_value());
}

TEST(LevelRuns, AHiddenBlockOutOfReachIsFound) {
    auto levelWithHiddenBlockAt = [](int row) {
        std::string text = "level challenge 1\nstyle tree\nsize 30 12\nmap\n";
        for (int r = 0; r < 10; ++r) {
            std::string line = std::string(28, '.') + (r >= 2 ? "|" : ".") + ".";
            if (r == row) line[12] = 'H';
            text += line + "\n";
        }
        text += std::string(30, '#') + "\n" + std::string(30, '#') + "\nobjects\nothers BirthPoint 1,9\n";
        return levels::compileLevel(levels::parseLevelSource("hidden.txt", text + "others finalpoint 29,9\n"));
    };
    EXPECT_TRUE(findRunToHiddenBlock(levelWithHiddenBlockAt(5)).has_value());
    EXPECT_FALSE(findRunToHiddenBlock(levelWithHiddenBlockAt(0)).has_value()) << "above any jump";
}

}  // namespace
