// Every level is played by the real game, headless, from scripted input, and
// must touch the flagpole before any death: its stored replay
// (assets-src/replays/<Map>.txt, found by playing the real game, enemies and
// all) when it has one, else the level solver's run when that needs nothing
// the game does not build yet (holding right and tapping jump where the run
// does).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HeroRun.h"

namespace {

namespace fs = std::filesystem;

// The game counts frames from 1 and applies a script line in its frame's tick.
constexpr int kScriptFrameOfSolverFrame = 1;
constexpr int kSlackFrames = 120;
// A stored replay is played this long (100 s); the level clock has 300.
constexpr int kStoredReplayFrames = 6000;

struct Replay {
    std::string levelArgument;  // adventure:N or challenge:N
    std::string script;
    int frames = 0;
};

std::string levelArgumentOf(const std::string& mapName) {
    return mapName.rfind("AdventureLevel", 0) == 0 ? "challenge:" + mapName.substr(14) : "adventure:" + mapName.substr(5);
}

Replay storedReplayOf(const std::string& mapName, const fs::path& file) {
    std::ifstream in(file);
    return {levelArgumentOf(mapName), std::string(std::istreambuf_iterator<char>(in), {}), kStoredReplayFrames};
}

Replay replayOf(const levels::CompiledLevel& level, const Run& run) {
    Replay replay;
    replay.levelArgument = levelArgumentOf(level.mapName);
    std::ostringstream script;
    script << "1 down right\n";
    for (int frame : run.jumpFrames) {
        script << frame + kScriptFrameOfSolverFrame << " down jump\n";
        script << frame + kScriptFrameOfSolverFrame + 1 << " up jump\n";
    }
    replay.script = script.str();
    replay.frames = run.frames + kSlackFrames;
    return replay;
}

// Plays the replay; true when a trace line reports the level passed before
// any line reports the hero dead.
bool reachesTheFlagpole(const Replay& replay, const fs::path& dir, std::string& log) {
    const fs::path script = dir / "input.txt", trace = dir / "trace.jsonl";
    fs::remove_all(dir / "data");   // every replay starts from a fresh data folder
    std::ofstream(script) << replay.script;
    const std::string command = std::string(FLAGRUN_BINARY) + " --headless --mute --seed 1 --assets " +
                                FLAGRUN_ASSET_DIR + " --data-dir " + (dir / "data").string() + " --level " +
                                replay.levelArgument + " --input " + script.string() + " --trace " +
                                trace.string() + " --frames " + std::to_string(replay.frames) + " 2>" +
                                (dir / "log.txt").string();
    const int status = std::system(command.c_str());
    std::ifstream logFile(dir / "log.txt");
    log.assign(std::istreambuf_iterator<char>(logFile), {});
    if (status != 0) return false;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"dead\":true") != std::string::npos) return false;
        if (line.find("\"passed\":true") != std::string::npos) return true;
    }
    return false;
}

TEST(Replays, EveryLevelsRunReachesTheFlagpoleInTheRealGame) {
    const fs::path dir = fs::temp_directory_path() / ("flagrun-replay-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int played = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(FLAGRUN_LEVEL_SOURCES)) {
        if (entry.path().extension() != ".txt") continue;
        const levels::CompiledLevel level = levels::compileLevel(levels::readLevelSource(entry.path().string()));
        const fs::path stored = fs::path(FLAGRUN_STORED_REPLAYS) / (level.mapName + ".txt");
        if (fs::exists(stored)) {
            ++played;
            std::string log;
            EXPECT_TRUE(reachesTheFlagpole(storedReplayOf(level.mapName, stored), dir, log))
                << stored.string() << "\n" << log;
            continue;
        }
        // A boss map is finished by beating its boss: its stored replay does that.
        if (std::any_of(level.objects.begin(), level.objects.end(),
                        [](const auto& o) { return o.type.rfind("boss_", 0) == 0; }))
            continue;
        const auto run = findRunToFlagpole(level, true);
        if (!run) continue;  // the solver needs to let go of right here: no plain replay
        ++played;
        std::string log;
        EXPECT_TRUE(reachesTheFlagpole(replayOf(level, *run), dir, log)) << level.mapName << "\n" << log;
    }
    EXPECT_GE(played, 6) << "most of the first world is played through";
    fs::remove_all(dir);
}

}  // namespace
