/*
 * Turns a node by interpolating from the rotation read at the start; the relative version adds a
 * fixed angle, the absolute one first works out the shorter turn.
 */
#include "engine/actions/Rotate.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) { target_->setRotation(start_ + angle_ * t); }

RotateBy* RotateBy::clone() const { return withSameDuration(create(0, angle_)); }

RotateBy* RotateBy::reverse() const { return withSameDuration(create(0, -angle_)); }

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->rotation();
    // From 350 to 10 the difference of -340 becomes +20, so the node turns through 360 to 370.
    turn_ = std::remainder(end_ - start_, 360.0f);  // in [-180, 180]
}

// The end is set directly because start plus turn may differ from it by whole turns, such as 370
// for 10.
void RotateTo::update(float t) { target_->setRotation(t == 1 ? end_ : start_ + turn_ * t); }

RotateTo* RotateTo::clone() const { return withSameDuration(create(0, end_)); }

}  // namespace eng
