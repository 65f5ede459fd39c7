/*
 * Turns time steps into progress for finite actions. step() adds the step to the elapsed units,
 * and advanceTo() clamps the sum and hands it to applyElapsed(), which by default calls update()
 * with a fraction.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runId_;
}

void Action::stop() {
    target_ = nullptr;
    ++runId_;
}

FiniteTimeAction::FiniteTimeAction(float durationSeconds)
    : duration_(std::max<TimeUnits>(0, toTimeUnits(durationSeconds))) {}

void FiniteTimeAction::setDurationUnits(TimeUnits duration) { duration_ = std::max<TimeUnits>(0, duration); }

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

void FiniteTimeAction::step(float dt) { advanceTo(elapsed_ + toTimeUnits(dt)); }

void FiniteTimeAction::advanceTo(TimeUnits elapsed) {
    if (isDone()) return;
    // With a zero duration, elapsed_ >= duration_ holds from the start, so this flag alone lets
    // the single step through before isDone() turns true.
    started_ = true;
    elapsed_ = std::clamp<TimeUnits>(elapsed, 0, duration_);
    applyElapsed(elapsed_);
}

void FiniteTimeAction::applyElapsed(TimeUnits elapsed) { update(progressAt(elapsed)); }

float FiniteTimeAction::progressAt(TimeUnits elapsed) const {
    // Tested first so that a zero duration gives 1 and never reaches the division below.
    if (elapsed >= duration_) return 1.0f;
    if (elapsed <= 0) return 0.0f;
    // Very long actions could round to 1 in float before their end.
    static const float justBelowOne = std::nextafter(1.0f, 0.0f);
    return std::min(float(double(elapsed) / double(duration_)), justBelowOne);
}

TimeUnits FiniteTimeAction::elapsedAt(float t) const {
    return std::llround(double(std::clamp(t, 0.0f, 1.0f)) * double(duration_));
}

}  // namespace eng
