// Repeat and RepeatForever: run an action again and again.
//
// Each round is a fresh run of the action (started again on the node).
// Time left over at the end of a round carries into the next, so rounds
// never drift. A round that ends exactly on a step is followed by the next
// round from the following step: the step that finishes a round shows its
// end state (as a single run would), and the next round's first step
// advances time like any first step.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

// `times` rounds; duration = times x the action's duration. An instant action
// repeated runs all its rounds in the first step.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* innerAction() const { return inner_; }
    unsigned times() const { return times_; }

protected:
    Repeat(FiniteTimeAction* action, unsigned times);
    void applyElapsed(TimeUnits elapsed) override;

private:
    Ptr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Never finishes. An instant action repeated forever runs once per step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    FiniteTimeAction* innerAction() const { return inner_; }

protected:
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}

private:
    Ptr<FiniteTimeAction> inner_;
    TimeUnits roundElapsed_ = 0;
    bool innerRunning_ = false;
    bool firstRound_ = true;
};

}  // namespace eng
