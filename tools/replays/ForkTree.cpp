/*
 * Keeps the searcher's books on a tree of forked game processes. All of them report over one
 * socket, and each report brings the write end of that node's own command pipe. A node's id sits
 * in awaited_ until next() hears its report or its end; after a report it moves to commands_,
 * where it stays until expand() or drop() closes the pipe.
 */
#include "ForkTree.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "GameNode.h"

namespace {

// How long the searcher sleeps between looks for ended processes.
constexpr int kPollMilliseconds = 20;

}  // namespace

ForkTree::~ForkTree() { endAll(); }

bool ForkTree::start(const CommandLineOptions& options, std::string& error) {
    endAll();
    // Processes whose parent node has ended are handed to us, so we reap them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    int ends[2];
    // A sequenced-packet socket keeps message boundaries, so reports from many processes sharing
    // this end do not run together.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) {
        error = std::string("socketpair: ") + std::strerror(errno);
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (pid == 0) {
        close(ends[0]);
        serveLevel(options, ends[1]);
    }
    close(ends[1]);
    reports_ = ends[0];
    // Node 0 is entered here because no parent node exists to send a forked message for it.
    nodeOfProcess_[pid] = 0;
    awaited_.insert(0);
    return true;
}

void ForkTree::expand(std::uint64_t id, const std::vector<ChildOrder>& orders) {
    const auto found = commands_.find(id);
    if (found == commands_.end()) return;
    const int pipe = found->second;
    CommandHeader header;
    header.orders = std::uint32_t(orders.size());
    bool sent = writeAll(pipe, &header, sizeof header);
    for (const ChildOrder& order : orders) {
        awaited_.insert(order.id);
        const OrderHeader h{order.id, order.reportAt, std::uint32_t(order.input.size())};
        sent = sent && writeAll(pipe, &h, sizeof h) &&
               writeAll(pipe, order.input.data(), order.input.size() * sizeof(InputEvent));
    }
    // Closing the pipe loses nothing: the orders already written stay readable, and the node reads
    // one command before it ends.
    drop(id);
    // A node forks nothing from a command cut short, so none of these children will exist.
    // Queueing them lets next() give an outcome for each id.
    if (!sent) {
        for (const ChildOrder& order : orders) {
            awaited_.erase(order.id);
            endedUnreported_.push_back(order.id);
        }
    }
}

void ForkTree::drop(std::uint64_t id) {
    const auto found = commands_.find(id);
    if (found == commands_.end()) return;
    close(found->second);  // the node reads the end of its pipe and ends
    commands_.erase(found);
    forget(id);
}

void ForkTree::forget(std::uint64_t id) {
    const auto process = processOfNode_.find(id);
    if (process == processOfNode_.end()) return;
    nodeOfProcess_.erase(process->second);
    processOfNode_.erase(process);
}

ForkTree::Outcome ForkTree::next() {
    for (;;) {
        if (!endedUnreported_.empty()) {
            const std::uint64_t id = endedUnreported_.back();
            endedUnreported_.pop_back();
            return {id, false, {}};
        }
        int fd = -1;
        while (auto message = receiveMessage(reports_, fd)) {
            // The parent sends this after forking, so the child's report can overtake it. The id
            // is then no longer awaited and the message changes nothing.
            if (message->kind == Message::Kind::forked) {
                if (endedUnnamed_.erase(message->pid)) {
                    if (awaited_.erase(message->id)) endedUnreported_.push_back(message->id);
                } else if (awaited_.count(message->id)) {
                    nodeOfProcess_[message->pid] = message->id;
                }
                continue;
            }
            if (!awaited_.erase(message->id)) {
                // Without this close the node would wait on its pipe for good.
                if (fd >= 0) close(fd);
                continue;
            }
            nodeOfProcess_[message->pid] = message->id;
            processOfNode_[message->id] = message->pid;
            commands_[message->id] = fd;
            return {message->id, true, message->state};
        }
        // Id 0 is also the first node's, so callers check awaited() before they call.
        if (awaited_.empty()) return {0, false, {}};
        reapEnded();
        if (!endedUnreported_.empty()) continue;
        pollfd wait{reports_, POLLIN, 0};
        // A report wakes this at once, but a process that dies sends nothing, hence the short
        // timeout before looking again.
        poll(&wait, 1, kPollMilliseconds);
    }
}

void ForkTree::reapEnded() {
    int status = 0;
    for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;) {
        const auto found = nodeOfProcess_.find(pid);
        if (found == nodeOfProcess_.end()) {
            endedUnnamed_.insert(pid);
            continue;
        }
        // Its report, if sent, was read before we looked: ended unheard means lost.
        if (awaited_.erase(found->second)) endedUnreported_.push_back(found->second);
        nodeOfProcess_.erase(found);
    }
}

void ForkTree::endAll() {
    // Pipes and socket must close before the blocking wait below, or waiting nodes would never
    // end. One still playing ends when its report fails.
    for (const auto& [id, fd] : commands_) close(fd);
    commands_.clear();
    awaited_.clear();
    endedUnreported_.clear();
    endedUnnamed_.clear();
    processOfNode_.clear();
    if (reports_ >= 0) close(reports_);
    reports_ = -1;
    // Every process of the tree reads the end of its pipe (or of the socket) and ends.
    int status = 0;
    while (waitpid(-1, &status, 0) > 0) {
    }
    nodeOfProcess_.clear();
}
