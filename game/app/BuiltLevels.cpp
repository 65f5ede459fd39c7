/*
 * Looks at the file system afresh on each call and keeps nothing between calls. A level counts as
 * built when its map file exists; the contents are not read. The public checks share hasMap and
 * countBuilt, and those that return text use an empty string for no problem.
 */
#include "game/app/BuiltLevels.h"

#include <filesystem>
#include <system_error>

#include "game/app/GameTypes.h"
#include "game/app/QuotedText.h"
#include "game/level/LevelMapFile.h"

namespace {

namespace fs = std::filesystem;

// No mode has more levels than this.
constexpr int kMostLevelsOfAMode = 99;

// The error code overload keeps a path that cannot be examined from throwing; it simply counts as
// no map.
bool hasMap(const std::string& assetDir, int mode, int number) {
    std::error_code ignored;
    return fs::is_regular_file(fs::path(assetDir) / levelMapFile(mode, number), ignored);
}

// Counting stops at the first gap: with maps 1, 2 and 4 present the result is 2.
int countBuilt(const std::string& assetDir, int mode) {
    int count = 0;
    while (count < kMostLevelsOfAMode && hasMap(assetDir, mode, count + 1)) ++count;
    return count;
}

const char* modeName(int mode) {
    return mode == gameModeChallenge ? "challenge" : mode == gameModeBoss ? "boss" : "adventure";
}

}  // namespace

std::string assetFolderProblem(const std::string& assetDir) {
    std::error_code error;
    const fs::file_status status = fs::status(assetDir, error);
    const std::string named = "the asset folder " + quotedInput(assetDir);
    // A missing path also sets the error code, so this test has to come before the general one to
    // give the clearer message.
    if (status.type() == fs::file_type::not_found) return named + " does not exist (see --assets)";
    if (error) return "cannot read " + named + ": " + error.message();
    if (status.type() != fs::file_type::directory) return named + " is not a folder (see --assets)";
    // Opening the folder also shows whether it can be listed, which its status alone does not
    // tell.
    fs::directory_iterator entries(assetDir, error);
    if (error) return "cannot read " + named + ": " + error.message();
    if (entries == fs::directory_iterator()) return named + " is empty: build the assets first (scripts/build)";
    return {};
}

LevelCounts builtLevels(const std::string& assetDir) {
    return {countBuilt(assetDir, gameModeAdventure), countBuilt(assetDir, gameModeChallenge),
            countBuilt(assetDir, gameModeBoss)};
}

std::string unbuiltLevelProblem(const LevelChoice& level, const std::string& assetDir) {
    // Only the level's own map is tested, so a level beyond a gap is accepted even though
    // builtLevels does not count it.
    if (hasMap(assetDir, level.mode, level.number)) return {};
    const int built = countBuilt(assetDir, level.mode);
    std::string problem = std::string("level ") + modeName(level.mode) + ":" + std::to_string(level.number) +
                          " is not built (no " + levelMapFile(level.mode, level.number) + " in " +
                          quotedInput(assetDir) + "); ";
    if (built == 0) return problem + "no " + modeName(level.mode) + " level is built";
    return problem + "built: " + modeName(level.mode) + ":1 to " + std::to_string(built);
}
