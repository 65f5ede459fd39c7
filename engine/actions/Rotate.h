// RotateBy and RotateTo: turn a node (degrees, positive = clockwise).
#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Turns by `degrees` (any amount, several turns included); ends exactly at
// start + degrees.
class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), angle_(degrees) {}

private:
    float angle_;
    float start_ = 0;
};

// Turns the shorter way round to `degrees` and ends with the rotation set to
// exactly `degrees`.
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    RotateTo(float duration, float degrees) : FiniteTimeAction(duration), end_(degrees) {}

private:
    float end_;
    float start_ = 0;
    float turn_ = 0;  // signed, at most half a turn
};

}  // namespace eng
