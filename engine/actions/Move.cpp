/*
 * Moves a node in a straight line, either by an offset or to a fixed point, with the start
 * position read when the action starts.
 */
#include "engine/actions/Move.h"

#include "engine/scene/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = previous_ = target->position();
}

void MoveBy::update(float t) {
    // Takes in motion made by others since the last update. With start 0 and delta 100, t = 0.5
    // puts the node at 50; if something pushes it to 60, start becomes 10 and t = 0.6 gives 70.
    start_ += target_->position() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveBy* MoveBy::clone() const { return withSameDuration(create(0, delta_)); }

MoveBy* MoveBy::reverse() const { return withSameDuration(create(0, -delta_)); }

MoveTo* MoveTo::create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    // start + (end - start) * 1 can miss `end` by a rounding step: land on it.
    target_->setPosition(t == 1 ? end_ : start_ + (end_ - start_) * t);
}

MoveTo* MoveTo::clone() const { return withSameDuration(create(0, end_)); }

}  // namespace eng
