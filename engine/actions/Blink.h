// Blink: hides and shows a node `times` times over `duration` seconds.
//
// Each blink hides the node for the first half of its time and shows it for
// the second (counted like animation frames: a step shows the state of the
// time it covered, so both halves last the same number of ticks).
// When the blink ends, or is stopped early, the node gets back the
// visibility it had at the start.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class Blink : public FiniteTimeAction {
public:
    static Blink* create(float duration, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }

protected:
    Blink(float duration, unsigned times) : FiniteTimeAction(duration), times_(times) {}
    void applyElapsed(TimeUnits elapsed) override;

private:
    unsigned times_;
    bool originallyVisible_ = true;
};

}  // namespace eng
