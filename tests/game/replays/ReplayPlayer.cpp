/*
 * Runs the game through the shell, waits for it to end, then judges the run from the log and trace
 * left in the work folder. The outcome needs both the exit status and the trace. A separate parser
 * turns a map's name into the level argument such a run takes.
 */
#include "ReplayPlayer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

ReplayOutcome playReplay(const std::string& level, const std::string& script, const std::string& assets,
                         const std::string& work) {
    ReplayOutcome out;
    const fs::path dir = work, trace = dir / "trace.jsonl", log = dir / "log.txt";
    const std::string command = std::string(FLAGRUN_BINARY) + " --headless --mute --seed 1 --assets " + assets +
                                " --data-dir " + (dir / "data").string() + " --level " + level + " --input " +
                                script + " --trace " + trace.string() + " 2>" + log.string();
    const int status = std::system(command.c_str());
    std::ifstream logFile(log);
    out.log.assign(std::istreambuf_iterator<char>(logFile), {});
    out.ran = status == 0;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        ++out.lastFrame;
        // After a pass the remaining lines are only counted, so a later death is not recorded. A
        // death first stops the reading, leaving lastFrame at that frame.
        if (out.passed) continue;
        if (line.find("\"passed\":true") != std::string::npos) out.passed = true;
        else if (line.find("\"dead\":true") != std::string::npos) out.diedBefore = true;
        if (out.diedBefore) break;
    }
    return out;
}

std::string levelArgumentOfMap(const std::string& map) {
    const std::pair<std::string, std::string> prefixes[] = {
        {"AdventureLevel", "challenge:"}, {"Level", "adventure:"}, {"boss", "boss:"}};
    for (const auto& [prefix, mode] : prefixes) {
        // Matches at the very start only, so AdventureLevel2 can't be taken for a Level map.
        if (map.rfind(prefix, 0) != 0) continue;
        const std::string number = map.substr(prefix.size());
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
        return mode + number;
    }
    return {};
}
