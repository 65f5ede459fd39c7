// Action: something that changes a node over time (move, fade, sequence, ...).
//
// Actions are reference-counted and made with `create(...)` like nodes. A node
// retains the actions it runs (Node::runAction) until they finish or are
// stopped. Durations are in seconds; the engine always steps by 1/60 s.
#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    // Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is removed early or after finishing.
    virtual void stop() { target_ = nullptr; }
    // A fresh copy that can run independently on another node.
    virtual Action* clone() const = 0;
    // The action that undoes this one (where that makes sense), or nullptr.
    virtual Action* reverse() const { return nullptr; }

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // not retained: the target owns its actions
    int tag_ = -1;
};

// An action with a fixed duration, driven by `update(t)` with t in [0, 1].
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    // Sets progress directly: t = 0 at the start, 1 at the end.
    virtual void update(float t) = 0;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_ && started_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

    float elapsed() const { return elapsed_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_;
    float elapsed_ = 0;
    bool started_ = false;
};

}  // namespace eng
