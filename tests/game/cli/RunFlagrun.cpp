/*
 * Spawns the executable with both output streams sent to a log file, polls until it ends or the
 * time limit passes, then reads the log back into the result. A failed spawn or a run killed for
 * hanging returns early, with the default exit code -1 and no text.
 */
#include "RunFlagrun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// A run that has not ended by then is hung (the runs here take a few seconds at most).
constexpr auto kHangLimit = std::chrono::seconds(120);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

}  // namespace

Outcome runFlagrun(const std::vector<std::string>& args, const std::filesystem::path& log,
                   const std::vector<std::string>& launcher, bool mute) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so stderr joins the log already open on stdout, and the
    // two share one write offset.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<std::string> all = launcher;
    all.push_back(FLAGRUN_BINARY);
    if (mute) all.push_back("--mute");
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must not change until the spawn is
    // done.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome outcome;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return outcome;
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child, which would otherwise stay a zombie.
            waitpid(pid, &status, 0);
            return outcome;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // A death by signal is reported as a shell does it: signal 11 gives 139.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    outcome.said = text.str();
    return outcome;
}
