// Kills writer processes at random moments and checks that every write they
// reported as returned is in the store, and that the store still opens cleanly.
#include "engine/storage/KeyValueStore.h"

#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to posix_spawn so that the writer runs with this process's environment.
extern char** environ;

namespace eng {
namespace {

constexpr int kRounds = 40;
constexpr int kWritersPerRound = 2;  // two processes share the store while they are killed
constexpr int kLongestLifeMilliseconds = 120 * FLAGRUN_TEST_SLOWDOWN;

// A running store_writer and the numbers it has reported so far.
class Writer {
public:
    // Starts the program with its standard output joined to a pipe. This process then closes its
    // own copy of the write end; otherwise the reads would never see the end of the data once the
    // writer is dead.
    Writer(const std::string& storePath, std::string prefix) : prefix_(std::move(prefix)) {
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string program = STORE_WRITER;
        char* argv[] = {program.data(), const_cast<char*>(storePath.c_str()), prefix_.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        fd_ = fds[0];
    }
    // Closes the pipe and nothing more: ending the process and collecting its status is the work
    // of killAt.
    ~Writer() {
        if (fd_ >= 0) ::close(fd_);
    }

    // Collects reports until `deadline`, then kills the writer and collects the rest.
    void killAt(std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            // Worked out anew on each pass, since every report that arrives uses up part of the
            // time.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd poller{fd_, POLLIN, 0};
            // A timeout gives 0 and leads back to the check above. Data that ends, with readSome
            // returning false, means that the writer is gone, so waiting longer is pointless.
            if (::poll(&poller, 1, static_cast<int>(left.count())) > 0 && !readSome()) break;
        }
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Writers are meant to run until they are killed, so a normal exit tells the test that one
        // gave up.
        exitedByItself_ = !WIFSIGNALED(status);
        // The pipe keeps what was written before the kill, and these reports count as well.
        while (readSome()) {
        }
    }

    const std::string& prefix() const { return prefix_; }
    const std::vector<int>& reported() const { return reported_; }
    bool exitedByItself() const { return exitedByItself_; }

private:
    // A read can end in the middle of a line, so the rest waits in pending_: "12\n13" yields 12,
    // and 13 follows once its line break arrives. Returns false at the end of the data or on an
    // error.
    bool readSome() {
        char buffer[4096];
        ssize_t count = ::read(fd_, buffer, sizeof buffer);
        if (count <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
            reported_.push_back(std::stoi(pending_.substr(0, end)));
        return true;
    }

    std::string prefix_;
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string pending_;
    std::vector<int> reported_;
    bool exitedByItself_ = false;
};

void expectEveryReportedWriteKept(const KeyValueStore& store, const Writer& writer) {
    const std::vector<int>& reported = writer.reported();
    for (std::size_t i = 0; i < reported.size(); ++i) {
        int n = reported[i];
        // Numbers start at 0 and have no gaps, so the position gives the number expected.
        ASSERT_EQ(n, static_cast<int>(i)) << writer.prefix() << " reports in order";
        std::string key = writer.prefix() + "-" + std::to_string(n);
        switch (n % 3) {
            case 0: EXPECT_EQ(store.getInteger(key, -1), n) << key; break;
            case 1: EXPECT_EQ(store.getString(key), "text " + std::to_string(n)) << key; break;
            // contains is needed here, as getBool gives false for a missing key too, which for an
            // odd number such as 5 would look right.
            case 2: EXPECT_TRUE(store.contains(key)) << key; EXPECT_EQ(store.getBool(key), n % 2 == 0) << key; break;
        }
    }
    // At most the one write in flight at the kill may have landed unreported.
    int last = store.getInteger(writer.prefix() + "-last", -1);
    // With 0 to 7 reported, the stored last number may be 7 or 8. With nothing reported it may be
    // absent, read as -1, or 0.
    int lastReported = reported.empty() ? -1 : reported.back();
    EXPECT_GE(last, lastReported) << writer.prefix();
    EXPECT_LE(last, lastReported + 1) << writer.prefix();
}

TEST(StoreDurability, WritesReportedBeforeAKillSurviveItAndTheStoreStaysUsable) {
    testing::TempDir dir;
    // The same file serves all rounds, so damage left by one kill would show in a later round.
    const std::string path = dir / "save.db";
    const unsigned seed = std::random_device{}();
    // Puts the seed into failure messages, so the same lifetimes can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> life(0, kLongestLifeMilliseconds);

    std::size_t totalReported = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<Writer>> writers;
        std::vector<std::chrono::steady_clock::time_point> deadlines;
        auto start = std::chrono::steady_clock::now();
        for (int w = 0; w < kWritersPerRound; ++w) {
            // A prefix such as r3w1 is used once, so keys of different rounds and writers never
            // meet in the shared file.
            writers.push_back(std::make_unique<Writer>(path, "r" + std::to_string(round) + "w" + std::to_string(w)));
            deadlines.push_back(start + std::chrono::milliseconds(life(random)));
        }
        // The writers are killed one after the other. If the second deadline has passed meanwhile,
        // that writer is killed at once; it merely lived a little longer.
        for (int w = 0; w < kWritersPerRound; ++w) writers[w]->killAt(deadlines[w]);

        std::unique_ptr<KeyValueStore> store = KeyValueStore::open(path);
        ASSERT_TRUE(store->isPersistent());
        // A kill must not leave a file that needs recovery, so the open has nothing to report.
        ASSERT_EQ(store->openProblem(), "") << "round " << round;
        for (const auto& writer : writers) {
            ASSERT_FALSE(writer->exitedByItself()) << writer->prefix() << " failed a write";
            expectEveryReportedWriteKept(*store, *writer);
            totalReported += writer->reported().size();
        }
    }
    // The kills must have hit writers that were writing, not only starting up.
    EXPECT_GT(totalReported, static_cast<std::size_t>(kRounds));
}

}  // namespace
}  // namespace eng
