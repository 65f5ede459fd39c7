// Action: something that changes a node over time (move, fade, sequence, ...).
//
// Actions are reference-counted and made with `create(...)` like nodes: the
// result is autoreleased. A node retains the actions it runs (Node::runAction)
// until they finish or are stopped. Durations are in seconds; the engine steps
// by 1/60 s and counts time in whole TimeUnits, so timing never drifts.
//
// Timing rules of every finite action:
//   - progress = elapsed / duration, clamped to [0, 1];
//   - the first step after the start already advances time: a 1 s action has
//     progress 1/60 after one tick and finishes on the 60th;
//   - a zero-duration (instant) action completes on its first step;
//   - the final update(1) is applied exactly once, whatever the step sizes.
#pragma once

#include "engine/actions/TimeUnits.h"
#include "engine/core/Ref.h"

namespace eng {

class Node;

// What every action's create() returns: `action` handed to the release pool.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

class Action : public Ref {
public:
    // --- running (the ActionManager calls these) ------------------------------
    // Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is removed early or after finishing.
    virtual void stop();

    // --- copies ------------------------------------------------------------
    // A fresh autoreleased copy that can run independently on another node.
    virtual Action* clone() const = 0;
    // An autoreleased action that undoes this one, or nullptr where that makes
    // no sense (the "to" actions, which only know their start once running).
    virtual Action* reverse() const { return nullptr; }

    // The node this action runs on; nullptr when not running.
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Changes on every start and stop: composite actions compare it around
    // the calls into their parts to notice that a call-back stopped them.
    unsigned runId() const { return runId_; }

    Node* target_ = nullptr;  // not retained: the target owns its actions

private:
    int tag_ = -1;
    unsigned runId_ = 0;
};

// An action with a fixed duration, driven by `update(t)` with t in [0, 1].
class FiniteTimeAction : public Action {
public:
    float duration() const { return toSeconds(duration_); }
    TimeUnits durationUnits() const { return duration_; }
    float elapsed() const { return toSeconds(elapsed_); }

    // Sets progress directly: t = 0 at the start, 1 at the end. Easing may
    // pass values a little outside [0, 1].
    virtual void update(float t) = 0;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return started_ && elapsed_ >= duration_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

    // Moves to `elapsed` units after the start (clamped to the duration) and
    // applies that state. Composite actions drive their parts with this.
    // Does nothing once the action has finished, so its final state is
    // applied exactly once.
    void advanceTo(TimeUnits elapsed);

protected:
    explicit FiniteTimeAction(float durationSeconds);
    // For actions whose duration is only known after construction.
    void setDurationUnits(TimeUnits duration);
    // Applies the state `elapsed` units after the start. The default calls
    // update() with the progress; composites override it to stay exact.
    virtual void applyElapsed(TimeUnits elapsed);
    // elapsed / duration in [0, 1]; exactly 1 only when the end is reached.
    float progressAt(TimeUnits elapsed) const;
    // The other way: the units elapsed at progress t (clamped to [0, 1]), for
    // actions that work in elapsed time and are driven through update(t).
    TimeUnits elapsedAt(float t) const;
    // Gives a clone this action's exact duration (seconds would round).
    template <class T>
    T* withSameDuration(T* copy) const {
        copy->FiniteTimeAction::duration_ = duration_;
        return copy;
    }

private:
    TimeUnits duration_ = 0;
    TimeUnits elapsed_ = 0;
    bool started_ = false;
};

}  // namespace eng
