#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

Blink* Blink::create(float duration, unsigned times) {
    auto* action = new Blink(duration, times);
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (t >= 1 || times_ == 0) {
        target_->setVisible(originallyVisible_);
        return;
    }
    float blinks = t * float(times_);
    target_->setVisible(blinks - std::floor(blinks) >= 0.5f);
}

void Blink::stop() {
    if (target_) target_->setVisible(originallyVisible_);
    FiniteTimeAction::stop();
}

Blink* Blink::clone() const { return withSameDuration(create(0, times_)); }

}  // namespace eng
