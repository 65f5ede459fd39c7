// Blink: hides and shows a node `times` times over `duration` seconds.
//
// Each blink hides the node for its first half and shows it for its second.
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

private:
    unsigned times_;
    bool originallyVisible_ = true;
};

}  // namespace eng
