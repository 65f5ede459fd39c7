// The searcher's side of the game processes: starts the first one, tells
// processes to fork children that play segments, hears their reports (or
// learns that one ended without reporting) and ends the ones not needed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Protocol.h"
#include "game/app/CommandLine.h"

class ForkTree {
public:
    // What became of a process the searcher waits for.
    struct Outcome {
        std::uint64_t id = 0;
        bool reported = false;  // false: it ended (crashed) before reporting
        NodeState state;
    };

    ForkTree() = default;
    ~ForkTree();
    ForkTree(const ForkTree&) = delete;
    ForkTree& operator=(const ForkTree&) = delete;

    // Forks the game process for the run (node 0); its report arrives through next().
    bool start(const CommandLineOptions& options, std::string& error);
    // Node `id` (which has reported) forks one child per order, then ends.
    void expand(std::uint64_t id, const std::vector<ChildOrder>& orders);
    // Ends a node that has reported.
    void drop(std::uint64_t id);
    // The number of processes whose report is still awaited.
    std::size_t awaited() const { return awaited_.size(); }
    // Waits for the next awaited process to report or end.
    Outcome next();

private:
    void reapEnded();
    // The node's process is done with: its end is no news.
    void forget(std::uint64_t id);
    void endAll();

    int reports_ = -1;                                        // the searcher's end of the socket
    std::unordered_map<std::uint64_t, int> commands_;         // reported node -> its command pipe
    std::unordered_set<std::uint64_t> awaited_;
    std::unordered_map<pid_t, std::uint64_t> nodeOfProcess_;
    std::unordered_map<std::uint64_t, pid_t> processOfNode_;  // reported nodes
    std::unordered_set<pid_t> endedUnnamed_;                  // reaped before their fork was told
    std::vector<std::uint64_t> endedUnreported_;
};
