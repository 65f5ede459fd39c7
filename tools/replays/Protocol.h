// What the search's processes say to each other. The searcher holds no game;
// every game process is a copy (fork) of one that has played a prefix of the
// input. A game process reports on a datagram socket shared by all, passing
// along the write end of its own command pipe; the searcher answers on that
// pipe (closing it ends the process).
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "game/app/InputScript.h"

// What a game process shows when it stops to report (the trace's view).
struct NodeState {
    long frame = 0;          // the frame it is about to run
    float x = 0, y = 0;      // hero, map pixels
    float vy = 0;
    int body = 0, jumps = 0;
    bool inAir = false;
    bool passed = false, dead = false;
    bool inLevel = false;    // false: no level is running
    int boss = -1;           // the boss's health, -1 without one
};

struct Message {
    enum class Kind : int { report, forked };
    Kind kind = Kind::report;
    std::uint64_t id = 0;    // the search's name for the process
    int pid = 0;             // forked: the new process
    NodeState state;         // report
};

// One child to fork: its name, the input it plays (frames from the one its
// parent is about to run) and the frame before which it reports.
struct ChildOrder {
    std::uint64_t id = 0;
    long reportAt = 0;
    std::vector<InputEvent> input;
};

static_assert(std::is_trivially_copyable_v<InputEvent>, "events go down the pipe as bytes");

// On the command pipe: a header, then per order its header and its events.
struct CommandHeader {
    std::uint32_t orders = 0;
};
struct OrderHeader {
    std::uint64_t id = 0;
    long reportAt = 0;
    std::uint32_t events = 0;
};

// A message with, optionally, a file descriptor passed along. True on success.
bool sendMessage(int socket, const Message& message, int passedFd = -1);
// Reads one message without blocking; nullopt when none waits. `passedFd`
// receives the descriptor sent with it, or -1.
std::optional<Message> receiveMessage(int socket, int& passedFd);

// Writes and reads a whole buffer on a pipe; false on a broken or closed pipe.
bool writeAll(int fd, const void* data, std::size_t size);
bool readAll(int fd, void* data, std::size_t size);
