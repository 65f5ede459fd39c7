// Plays an input script through the flagrun executable, headless, and reads
// its trace: what a stored replay must show.
#pragma once

#include <string>

struct ReplayOutcome {
    bool ran = false;          // the game ran to the end of the script
    bool passed = false;       // a trace line shows the level passed ...
    bool diedBefore = false;   // ... or one shows the hero dead before that
    long lastFrame = 0;
    std::string log;           // what the game wrote to stderr
};

// `level` is MODE:N; `assets` the asset root; `work` an empty folder for the
// data folder, the trace and the log.
ReplayOutcome playReplay(const std::string& level, const std::string& script, const std::string& assets,
                         const std::string& work);

// The --level argument of a map: Level7 -> adventure:7, AdventureLevel2 ->
// challenge:2, boss1 -> boss:1; empty for another name.
std::string levelArgumentOfMap(const std::string& map);
