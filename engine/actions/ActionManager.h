// ActionManager: runs every node's actions, once per tick.
//
// Owned by the Director; Node's action methods forward here. Actions added,
// stopped or finished during a tick (including from call-back actions) are
// handled safely: the action and its node stay alive until the step ends.
#pragma once

#include <cstddef>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t runningActionCount(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void tick(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
