/*
 * Plays its parts in order on one node, keeping the current part's index and start time. Elapsed
 * time drives a loop that finishes each part already passed, then places the current one. Progress
 * given through update is converted to time first, so both routes share that loop.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = autoreleased(new Sequence());
    for (FiniteTimeAction* action : actions) sequence->add(action);
    return sequence;
}

void Sequence::add(FiniteTimeAction* action) {
    if (!action) {
        ENG_LOG_ERROR("Sequence: skipping a null action");
        return;
    }
    actions_.emplace_back(action);
    // The total grows with each part, so it is complete before the sequence starts.
    setDurationUnits(durationUnits() + action->durationUnits());
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStart_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only a part that has started is stopped; finished parts were stopped when they ended.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

void Sequence::update(float t) { applyElapsed(elapsedAt(t)); }

// With parts of 100, 0 and 50 units, a time of 120 finishes the first, fires the instant one and
// puts the third at 20.
void Sequence::applyElapsed(TimeUnits time) {
    const unsigned run = runId();
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_];
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        TimeUnits end = currentStart_ + part->durationUnits();
        if (time < end) {
            // Time can fall before this part's start when eased progress swings back; the part
            // then holds at its beginning.
            part->advanceTo(std::max<TimeUnits>(0, time - currentStart_));
            return;
        }
        part->advanceTo(part->durationUnits());
        // Checked before touching the part or the index, which may now belong to a new run.
        if (runId() != run) return;  // a call-back stopped or restarted us
        part->stop();
        currentStarted_ = false;
        currentStart_ = end;
        ++current_;
    }
}

Sequence* Sequence::clone() const {
    auto* copy = autoreleased(new Sequence());
    for (const auto& action : actions_) copy->add(action->clone());
    return copy;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace eng
