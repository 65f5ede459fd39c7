/*
 * Moves a node along a straight path with an arc added to y. Both actions read the start position
 * when they start and compute each position from progress, so steps don't accumulate. The relative
 * one also folds in outside motion; the absolute one overwrites it.
 */
#include "engine/actions/Jump.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {
namespace {

// Height above the straight path at progress t (0 at every hop's ends).
float jumpArc(float t, float height, unsigned jumps) {
    float hops = t * float(jumps);
    float f = hops - std::floor(hops);
    return height * 4 * f * (1 - f);
}

}  // namespace

JumpBy::JumpBy(float duration, Vec2 offset, float height, unsigned jumps)
    : FiniteTimeAction(duration), offset_(offset), height_(height), jumps_(std::max(jumps, 1u)) {
    assert(jumps > 0 && "a jump needs at least one hop");
}

JumpBy* JumpBy::create(float duration, Vec2 offset, float height, unsigned jumps) {
    return autoreleased(new JumpBy(duration, offset, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = previous_ = target->position();
}

void JumpBy::update(float t) {
    // Whatever moved the node since the last update shifts the start too, so the rest of the jump
    // carries that motion along. This must come before previous_ is overwritten.
    start_ += target_->position() - previous_;
    previous_ = start_ + offset_ * t + Vec2(0, jumpArc(t, height_, jumps_));
    target_->setPosition(previous_);
}

JumpBy* JumpBy::clone() const { return withSameDuration(create(0, offset_, height_, jumps_)); }

JumpBy* JumpBy::reverse() const { return withSameDuration(create(0, -offset_, height_, jumps_)); }

JumpTo::JumpTo(float duration, Vec2 position, float height, unsigned jumps)
    : FiniteTimeAction(duration), end_(position), height_(height), jumps_(std::max(jumps, 1u)) {
    assert(jumps > 0 && "a jump needs at least one hop");
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, unsigned jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->position();
}

void JumpTo::update(float t) {
    // Skips the arithmetic on the last update, since rounding could leave the node slightly off
    // the end position.
    if (t == 1) {
        target_->setPosition(end_);
        return;
    }
    target_->setPosition(start_ + (end_ - start_) * t + Vec2(0, jumpArc(t, height_, jumps_)));
}

JumpTo* JumpTo::clone() const { return withSameDuration(create(0, end_, height_, jumps_)); }

}  // namespace eng
