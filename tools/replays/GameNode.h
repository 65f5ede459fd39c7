// The game side of the search: runs one level in this process, exactly as
// `flagrun --headless --mute --seed 1 --level MODE:N` does, and stops before
// frames to report to the searcher and take its orders (fork children that
// each play a segment, or end).
#pragma once

#include <string>

#include "game/app/CommandLine.h"
#include "game/app/InputScript.h"

// The options of a run the search and its check use (a fresh data folder each).
CommandLineOptions levelRunOptions(const std::string& assetDir, const std::string& dataDir, LevelChoice level,
                                   long frames);

// Runs the level and serves the searcher on `reportSocket` as search node 0.
// Never returns: the process ends when the searcher drops it.
[[noreturn]] void serveLevel(const CommandLineOptions& options, int reportSocket);

// Plays `script` in this process; true when the trace shows the level passed
// before any death.
bool scriptPassesLevel(const CommandLineOptions& options, const std::string& scriptFile, std::string& error);
