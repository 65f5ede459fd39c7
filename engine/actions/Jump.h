// JumpBy and JumpTo: a move along the offset plus `jumps` hops upward.
//
// At progress t the node is at start + offset x t, raised by
// height x 4f(1 - f), f being the fraction of the current hop
// (f = fractional part of t x jumps). A negative height dips instead.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

// Adds up with other moves like MoveBy; alone, ends exactly at start + offset.
class JumpBy : public FiniteTimeAction {
public:
    // `offset` and `height` in design units; `jumps` at least 1.
    static JumpBy* create(float duration, Vec2 offset, float height, unsigned jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy(float duration, Vec2 offset, float height, unsigned jumps);

private:
    Vec2 offset_;
    float height_;
    unsigned jumps_;
    Vec2 start_;
    Vec2 previous_;
};

// Jumps to `position` from wherever the node is at the start; ends exactly there.
class JumpTo : public FiniteTimeAction {
public:
    static JumpTo* create(float duration, Vec2 position, float height, unsigned jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;

protected:
    JumpTo(float duration, Vec2 position, float height, unsigned jumps);

private:
    Vec2 end_;
    float height_;
    unsigned jumps_;
    Vec2 start_;
};

}  // namespace eng
