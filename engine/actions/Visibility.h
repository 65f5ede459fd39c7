// Instant actions on a node's presence: Show, Hide, RemoveSelf.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class Show : public FiniteTimeAction {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    FiniteTimeAction* reverse() const override;

protected:
    Show() : FiniteTimeAction(0) {}
};

class Hide : public FiniteTimeAction {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    FiniteTimeAction* reverse() const override;

protected:
    Hide() : FiniteTimeAction(0) {}
};

// Removes the node from its parent with cleanup (its actions and schedules stop).
class RemoveSelf : public FiniteTimeAction {
public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* clone() const override { return create(); }

protected:
    RemoveSelf() : FiniteTimeAction(0) {}
};

}  // namespace eng
