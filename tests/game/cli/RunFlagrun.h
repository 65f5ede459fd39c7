// Runs the flagrun executable (muted unless asked) and collects what it said.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct Outcome {
    int exitCode = -1;  // -1: killed as hung
    std::string said;   // stderr and stdout
};

// `launcher` goes before the executable (say xvfb-run and its options).
// `log` is where the output is collected.
Outcome runFlagrun(const std::vector<std::string>& args, const std::filesystem::path& log,
                   const std::vector<std::string>& launcher = {}, bool mute = true);
