// CallFunc: an instant action that calls a function (a lambda, or a member
// bound with the node it runs on). Used at the end of sequences: "wait, move,
// then call". It fires exactly once per run.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace eng {

class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> function);
    // The function gets the node the action runs on.
    static CallFunc* create(std::function<void(Node*)> function);

    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

protected:
    CallFunc() : FiniteTimeAction(0) {}

private:
    std::function<void()> function_;
    std::function<void(Node*)> nodeFunction_;
};

}  // namespace eng
