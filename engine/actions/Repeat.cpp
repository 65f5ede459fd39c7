/*
 * Runs a wrapped action in rounds, starting and stopping it for each one. The counted version
 * works out its round from total elapsed time, while the endless one keeps just the time within
 * the current round. Both loop so that one long step can finish several rounds, and both stop the
 * wrapped action only if a round is under way.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cassert>

namespace eng {

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(0), inner_(action), times_(times) {
    // With zero times the duration is zero and the round loop never runs.
    setDurationUnits(action->durationUnits() * TimeUnits(times));
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    assert(action && "Repeat needs an action");
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    FiniteTimeAction::stop();
}

// Converts progress to time, so a wrapper that drives this action through update, such as an ease,
// shares the same round logic.
void Repeat::update(float t) { applyElapsed(elapsedAt(t)); }

// With rounds of 100 units and a time of 250, a fresh run finishes two rounds and puts the third
// at 50.
void Repeat::applyElapsed(TimeUnits time) {
    const unsigned run = runId();
    const TimeUnits round = inner_->durationUnits();
    while (completed_ < times_) {
        TimeUnits roundStart = round * completed_;
        if (!innerRunning_) {
            // A later round starts only once time has passed into it.
            if (completed_ > 0 && round > 0 && time <= roundStart) return;
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        if (time < roundStart + round) {
            // Eased progress can swing back to before this round began; the round then holds at
            // its start, as finished rounds are not reopened.
            inner_->advanceTo(std::max<TimeUnits>(0, time - roundStart));
            return;
        }
        inner_->advanceTo(round);
        if (runId() != run) return;  // a call-back stopped or restarted us
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    assert(action && "RepeatForever needs an action");
    if (!action) return nullptr;
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    roundElapsed_ = 0;
    innerRunning_ = false;
    firstRound_ = true;
}

void RepeatForever::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    Action::stop();
}

void RepeatForever::step(float dt) {
    const unsigned run = runId();
    const TimeUnits round = inner_->durationUnits();
    // Adds to what the last round left over: at 80 of 100 units, a step of 50 gives 130, which
    // ends this round and puts the next at 30.
    roundElapsed_ += toTimeUnits(dt);
    for (;;) {
        if (!innerRunning_) {
            // The last round ended exactly on a step, so the next waits for time to pass. The
            // first round is exempt and starts even on a zero step.
            if (!firstRound_ && round > 0 && roundElapsed_ == 0) return;
            inner_->startWithTarget(target_);
            innerRunning_ = true;
            firstRound_ = false;
        }
        if (roundElapsed_ < round) {
            inner_->advanceTo(roundElapsed_);
            return;
        }
        inner_->advanceTo(round);
        if (runId() != run) return;  // a call-back stopped or restarted us
        inner_->stop();
        innerRunning_ = false;
        // Without this return, a round of zero length would keep the loop going forever.
        if (round == 0) {  // instant: one round per step
            roundElapsed_ = 0;
            return;
        }
        roundElapsed_ -= round;
    }
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    // An action without a reverse makes the repeat irreversible too.
    return back ? create(back) : nullptr;
}

}  // namespace eng
