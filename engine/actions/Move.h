// MoveBy and MoveTo: straight-line moves of a node's position (design units).
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

// Moves by `delta` over `duration` seconds. Moves add up: if something else
// moves the node meanwhile (game code, another action), that motion is kept
// and this one is added on top. Alone, it ends exactly at start + delta.
class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}

private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;  // where this action last put the node
};

// Moves to `position` over `duration` seconds, from wherever the node is at
// the start; ends exactly at `position`.
class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    MoveTo(float duration, Vec2 position) : FiniteTimeAction(duration), end_(position) {}

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace eng
