/*
 * Wraps one action and forwards its whole life cycle, replacing only the target: the base class is
 * started on the runner, the inner action on the forced node. The constructor copies the inner
 * duration, so the same progress or elapsed units fit both.
 */
#include "engine/actions/TargetedAction.h"

#include <cassert>

#include "engine/scene/Node.h"

namespace eng {

TargetedAction::TargetedAction(Node* target, FiniteTimeAction* action)
    : FiniteTimeAction(0), forced_(target), inner_(action) {
    setDurationUnits(action->durationUnits());
}

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    assert(target && action && "TargetedAction needs a node and an action");
    if (!target || !action) return nullptr;
    return autoreleased(new TargetedAction(target, action));
}

void TargetedAction::startWithTarget(Node* runner) {
    FiniteTimeAction::startWithTarget(runner);
    inner_->startWithTarget(forced_);
}

void TargetedAction::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

void TargetedAction::update(float t) { inner_->update(t); }

void TargetedAction::applyElapsed(TimeUnits elapsed) { inner_->advanceTo(elapsed); }

// The inner action is cloned, but both copies act on the same node.
TargetedAction* TargetedAction::clone() const { return create(forced_, inner_->clone()); }

}  // namespace eng
