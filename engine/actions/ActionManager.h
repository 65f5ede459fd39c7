// ActionManager: runs every node's actions, once per tick.
//
// Owned by the Director; Node's action methods forward here. Within a tick,
// nodes are served in the order they got their first running action, and a
// node's actions in the order they were run.
//
// Safety rules:
//   - The manager retains each action it runs; the node is not retained (it
//     owns its actions: Node's cleanup and destructor remove them), except
//     while its actions are being stepped, so a call-back that removes the
//     node cannot destroy it under the step.
//   - An action run during this manager's tick (from a call-back action, say)
//     takes its first step in its next tick; one run before the tick (from a
//     node's update or a timer) is stepped in it. An action stopped during a
//     tick is stopped at once and never stepped again.
#pragma once

#include <cstdint>

#include <cstddef>
#include <memory>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // --- running and stopping ------------------------------------------------
    // Retains `action`, starts it on `target`. `paused` applies when the node
    // has no running action yet (Node passes its own paused state).
    void addAction(Action* action, Node* target, bool paused);
    // Stops and drops the action (nothing if it is not running).
    void removeAction(Action* action);
    // Stops the first running action of `target` with this tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    // --- queries -------------------------------------------------------------
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t runningActionCount(const Node* target) const;
    // Actions of every node (for tests and statistics).
    std::size_t runningActionCount() const;

    // --- pausing (per node; kept while the node has running actions) ----------
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every node that is not paused by dt seconds.
    void tick(float dt);
    // Action steps taken so far (the director tells from it whether a tick
    // may have changed anything).
    std::uint64_t stepsTaken() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
