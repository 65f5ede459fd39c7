/*
 * Interpolates both scale factors of a node from those read at the start. The multiplying version
 * reuses that update and only recomputes the end values on each start.
 */
#include "engine/actions/Scale.h"

#include "engine/scene/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (t == 1) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return withSameDuration(create(0, endX_, endY_)); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleBy(duration, sx, sy));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call must come first, as it reads the starting scale. Starting at 2 with factor 3
    // ends at 6.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// Copies the factors, not the end values, which a start overwrites with absolute scales.
ScaleBy* ScaleBy::clone() const { return withSameDuration(create(0, byX_, byY_)); }

ScaleBy* ScaleBy::reverse() const { return withSameDuration(create(0, 1 / byX_, 1 / byY_)); }

}  // namespace eng
