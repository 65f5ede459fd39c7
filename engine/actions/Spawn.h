// Spawn: runs actions side by side; its duration is the longest one's.
// Each part gets its final update(1) exactly once, when its own time is up.
#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class Spawn : public FiniteTimeAction {
public:
    // Any number of actions; null ones are skipped (and logged).
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Every part reversed; nullptr if a part has no reverse.
    Spawn* reverse() const override;

protected:
    Spawn() : FiniteTimeAction(0) {}
    void applyElapsed(TimeUnits elapsed) override;

private:
    void add(FiniteTimeAction* action);

    struct Part {
        Ptr<FiniteTimeAction> action;
        bool running = false;
    };
    std::vector<Part> parts_;
};

}  // namespace eng
