// flagrun: the game's entry point. Reads the command line and runs the game.
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/app/BuiltLevels.h"
#include "game/app/CommandLine.h"
#include "game/app/GameSession.h"
#include "game/app/GameVersion.h"

namespace {

// The assets built next to the binary.
std::string defaultAssetDir(const char* argv0) {
    // On Linux this link names the running binary itself, so the assets are found whatever the
    // current directory is.
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where the link cannot be read, argv[0] is resolved against the current directory instead.
    if (error) exe = std::filesystem::absolute(argv0, error);
    return (exe.parent_path() / "assets").string();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "flagrun: %s\n", error.c_str());
        return 2;
    }
    // Settled before the help text, because the usage lists the levels built in this directory.
    if (options->assetDir.empty()) options->assetDir = defaultAssetDir(argv[0]);
    if (options->help) {
        std::fputs(commandLineUsage(builtLevels(options->assetDir)).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("flagrun %s\n", gameVersion());
        return 0;
    }
    // The options are moved into the session, so nothing below may read them. Bad arguments and a
    // failed prepare both exit with 2.
    GameSession session(std::move(*options));
    if (!session.prepare(error)) {
        std::fprintf(stderr, "flagrun: %s\n", error.c_str());
        return 2;
    }
    return session.run();
}
