/*
 * Hides and shows a node a set number of times, then restores the visibility saved at the start,
 * also when stopped early.
 */
#include "engine/actions/Blink.h"

#include "engine/scene/Node.h"

namespace eng {

Blink* Blink::create(float duration, unsigned times) { return autoreleased(new Blink(duration, times)); }

void Blink::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

void Blink::update(float t) { applyElapsed(elapsedAt(t)); }

void Blink::applyElapsed(TimeUnits elapsed) {
    const TimeUnits duration = durationUnits();
    if (elapsed >= duration || times_ == 0) {
        target_->setVisible(originallyVisible_);
        return;
    }
    // Where in its blink `elapsed` falls, in units of duration / times.
    TimeUnits into = (elapsed * TimeUnits(times_)) % duration;
    // Hidden during the first half of each blink. With 60 units and 3 blinks, elapsed 10 gives 30,
    // hidden; 11 gives 33, shown; 20 gives 0, shown.
    target_->setVisible(!(into > 0 && 2 * into <= duration));
}

void Blink::stop() {
    if (target_) target_->setVisible(originallyVisible_);
    FiniteTimeAction::stop();
}

Blink* Blink::clone() const { return withSameDuration(create(0, times_)); }

}  // namespace eng
