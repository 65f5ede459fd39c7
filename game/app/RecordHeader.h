// The first line of a recorded input script: how the run was made.
//
//   # flagrun 0.1.0 window 960x540 seed 1 level adventure:7
//
// A comment to the script reader. What enemies wake to depends on the
// visible width, so a headless run of the script takes its window size from
// here (the level and seed are for the reader: the command line names them).
// "level" is left out of runs that start at the title.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/app/CommandLine.h"

struct RecordHeader {
    std::string version;
    int windowWidth = 0, windowHeight = 0;  // px
    unsigned long seed = 0;
    std::optional<LevelChoice> level;
};

// The header line, without the newline.
std::string formatRecordHeader(const RecordHeader& header);
// The header a script's text starts with. nullopt with `error` empty when
// its first line is not one, with `error` saying what is wrong when it is a
// broken one.
std::optional<RecordHeader> parseRecordHeader(std::string_view scriptText, std::string& error);
