/*
 * Plays a level inside a process that can be forked at any reporting point. serveLevel runs the
 * session with a frame hook; when a report is due, the hook calls reportAndServe, which blocks for
 * orders and returns only in a new child, whose game goes on from that very frame.
 * scriptPassesLevel instead plays a finished script through in the calling process.
 */
#include "GameNode.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "Protocol.h"
#include "engine/core/Log.h"
#include "game/app/GameSession.h"

namespace {

// The seed every stored replay is played with.
constexpr unsigned long kReplaySeed = 1;

// Here `frame` is the one about to be played, so the sample is that of the frame before. Outside a
// level just the frame and boss are filled in.
NodeState currentState(long frame) {
    const TraceSample sample = GameSession::traceSample(frame - 1);
    NodeState state;
    state.frame = frame;
    state.boss = sample.extra.boss;
    if (!sample.level) return state;
    const LevelTraceSample& l = *sample.level;
    state.inLevel = true;
    state.x = l.x;
    state.y = l.y;
    state.vy = l.vy;
    state.body = l.body;
    state.jumps = l.jumps;
    state.inAir = l.inAir;
    state.passed = l.passed;
    state.dead = l.dead;
    return state;
}

// This process's part in the search, carried into every fork.
struct NodeRole {
    // A fork copies the whole process, so in a child this points to the child's own session.
    GameSession* session = nullptr;
    int reportSocket = -1;
    std::uint64_t id = 0;
    long reportAt = 1;      // the frame before which it reports
};

[[noreturn]] void end(int code) {
    _exit(code);  // no destructors, no flushing of what the parent also holds
}

// Reads the next command; false when the searcher has closed the pipe.
bool readCommand(int pipe, CommandHeader& header, std::vector<ChildOrder>& orders) {
    // Must read in the order expand() writes: the header, then each order's header followed by its
    // events. A pipe that ends midway gives false as well, so a partial command is never obeyed.
    if (!readAll(pipe, &header, sizeof header)) return false;
    orders.assign(header.orders, {});
    for (ChildOrder& order : orders) {
        OrderHeader h;
        if (!readAll(pipe, &h, sizeof h)) return false;
        order.id = h.id;
        order.reportAt = h.reportAt;
        order.input.resize(h.events);
        if (!readAll(pipe, order.input.data(), h.events * sizeof(InputEvent))) return false;
    }
    return true;
}

// Reports, then obeys the orders. Returns only in a child that plays on.
void reportAndServe(NodeRole& role, const NodeState& state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) end(1);
    Message report;
    report.kind = Message::Kind::report;
    report.id = role.id;
    report.pid = getpid();
    report.state = state;
    const bool sent = sendMessage(role.reportSocket, report, pipeEnds[1]);
    // With this copy left open, the read below would never see the searcher close its end.
    close(pipeEnds[1]);
    if (!sent) end(1);
    CommandHeader header;
    std::vector<ChildOrder> orders;
    if (!readCommand(pipeEnds[0], header, orders)) end(0);  // dropped
    for (const ChildOrder& order : orders) {
        const pid_t pid = fork();
        if (pid < 0) end(1);
        if (pid == 0) {
            close(pipeEnds[0]);
            role.id = order.id;
            for (const InputEvent& e : order.input) role.session->addInput(e);
            // The child returns into the frame hook and plays on: forked at frame 100 with a
            // 12-frame segment, it has reportAt 112 and plays frames 100 to 111.
            role.reportAt = order.reportAt;
            return;
        }
        // Tells the searcher which pid belongs to the id, so it can recognise a child that dies
        // before reporting.
        Message forked;
        forked.kind = Message::Kind::forked;
        forked.id = order.id;
        forked.pid = pid;
        sendMessage(role.reportSocket, forked);
    }
    end(0);  // its children carry on
}

}  // namespace

CommandLineOptions levelRunOptions(const std::string& assetDir, const std::string& dataDir, LevelChoice level,
                                   long frames) {
    CommandLineOptions options;
    options.assetDir = assetDir;
    options.dataDir = dataDir;
    options.headless = true;
    options.mute = true;
    options.seed = kReplaySeed;
    options.level = level;
    options.frames = frames;
    return options;
}

void serveLevel(const CommandLineOptions& options, int reportSocket) {
    eng::setLogLevel(eng::LogLevel::Error);
    GameSession session(options);
    std::string error;
    if (!session.prepare(error)) {
        std::fprintf(stderr, "flagrun-solve: %s\n", error.c_str());
        end(1);
    }
    NodeRole role;
    role.session = &session;
    role.reportSocket = reportSocket;
    session.setFrameHook([&role](long frame) {
        const NodeState state = currentState(frame);
        // Leaving the level, passing or dying reports early, without playing out the segment.
        if (frame >= role.reportAt || !state.inLevel || state.passed || state.dead) reportAndServe(role, state);
    });
    session.run();
    end(1);  // the frame limit: the searcher sees an end without a report
}

bool scriptPassesLevel(const CommandLineOptions& options, const std::string& scriptFile, std::string& error) {
    CommandLineOptions run = options;
    run.inputFile = scriptFile;
    run.frames = 0;  // as long as the script
    GameSession session(run);
    if (!session.prepare(error)) return false;
    bool passed = false, died = false;
    session.setFrameHook([&](long frame) {
        const NodeState state = currentState(frame);
        // Whichever comes first decides: a death after the pass does no harm, and a pass after a
        // death does not count. If both show in the same frame, it is a death.
        if (state.dead && !passed) died = true;
        if (state.passed && !died) passed = true;
    });
    session.run();
    if (!passed) error = died ? "the hero dies before the flagpole" : "the run ends before the flagpole";
    return passed;
}
