/*
 * Blends a node's opacity linearly from the value read at the start to a fixed end value; the in
 * and out variants only fix that end and name each other as reverse.
 */
#include "engine/actions/Fade.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->opacity();
}

// Clamped because eased progress can overshoot: 280 cast to a byte would wrap to 24, nearly clear.
// From 0 to 255 at t = 0.5, 127.5 rounds to 128.
void FadeTo::update(float t) {
    float value = float(start_) + (float(end_) - float(start_)) * t;
    target_->setOpacity((unsigned char)std::lround(std::clamp(value, 0.0f, 255.0f)));
}

FadeTo* FadeTo::clone() const { return withSameDuration(create(0, end_)); }

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeIn* FadeIn::clone() const { return withSameDuration(create(0)); }

FiniteTimeAction* FadeIn::reverse() const { return withSameDuration(FadeOut::create(0)); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

FadeOut* FadeOut::clone() const { return withSameDuration(create(0)); }

FiniteTimeAction* FadeOut::reverse() const { return withSameDuration(FadeIn::create(0)); }

}  // namespace eng
