// flagrun-solve on a small map: it finds a run over a pit and a wall by
// playing the game, writes it as a script, and the game replays it to the
// flagpole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ReplayPlayer.h"
#include "TextMap.h"

namespace {

namespace fs = std::filesystem;

TEST(SolveTool, FindsARunThatTheGameReplaysToTheFlagpole) {
    const fs::path root = fs::temp_directory_path() / ("flagrun-solve-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    std::vector<std::string> rows(12, std::string(40, '.'));
    rows[9][2] = 'B';
    rows[9][34] = 'Q';
    rows[9][37] = 'E';
    for (int r = 2; r <= 9; ++r) rows[r][31] = 'F';
    rows[8][22] = rows[9][22] = '#';   // a wall two cells high
    rows[10] = rows[11] = std::string(40, '#');
    for (int c = 12; c <= 14; ++c) rows[10][c] = rows[11][c] = '.';  // a pit three cells wide
    std::ofstream(root / "assets" / "Level1.tmx") << textMapTmx(rows);

    const std::string solve = std::string(FLAGRUN_SOLVE_BINARY) + " --assets " + (root / "assets").string() +
                              " --out " + (root / "replays").string() + " --jobs 2 --beam 12 Level1 > " +
                              (root / "solve.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(solve.c_str()), 0) << std::ifstream(root / "solve.txt").rdbuf();
    const fs::path script = root / "replays" / "Level1.txt";
    ASSERT_TRUE(fs::exists(script));

    fs::create_directories(root / "play");
    const ReplayOutcome outcome =
        playReplay("adventure:1", script.string(), (root / "assets").string(), (root / "play").string());
    EXPECT_TRUE(outcome.ran) << outcome.log;
    EXPECT_FALSE(outcome.diedBefore);
    EXPECT_TRUE(outcome.passed);
    fs::remove_all(root);
}

}  // namespace
