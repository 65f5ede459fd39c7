// Sequence: runs actions one after another; its duration is their sum.
//
// Finishing is exact: every part gets its final update(1) exactly once and
// each instant part (a call-back, say) fires exactly once, even when one
// step carries the sequence past several parts. A part ending exactly at a
// step hands over in that step: the next part starts then.
// A sequence only moves forward through its parts: eased progress that
// swings back is applied to the current part only.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class Sequence : public FiniteTimeAction {
public:
    // Any number of actions; null ones are skipped (and logged).
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The parts reversed, in reverse order; nullptr if a part has no reverse.
    Sequence* reverse() const override;

    const std::vector<Ptr<FiniteTimeAction>>& actions() const { return actions_; }

protected:
    Sequence() : FiniteTimeAction(0) {}
    void applyElapsed(TimeUnits elapsed) override;

private:
    void add(FiniteTimeAction* action);

    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    TimeUnits currentStart_ = 0;
    bool currentStarted_ = false;
};

}  // namespace eng
