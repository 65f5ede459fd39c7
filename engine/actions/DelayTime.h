// DelayTime: does nothing for `duration` seconds (the "wait" of a sequence).
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float seconds);

    void update(float) override {}
    DelayTime* clone() const override { return withSameDuration(create(0)); }
    DelayTime* reverse() const override { return clone(); }

protected:
    explicit DelayTime(float seconds) : FiniteTimeAction(seconds) {}
};

}  // namespace eng
