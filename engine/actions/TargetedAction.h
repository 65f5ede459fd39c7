// TargetedAction: runs an action on another node than the one running it,
// e.g. inside a sequence of the parent: "move, then fade the child".
// The other node is retained while this action exists.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class TargetedAction : public FiniteTimeAction {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);

    void startWithTarget(Node* runner) override;
    void stop() override;
    void update(float t) override;
    TargetedAction* clone() const override;

    Node* forcedTarget() const { return forced_.get(); }

protected:
    TargetedAction(Node* target, FiniteTimeAction* action);
    void applyElapsed(TimeUnits elapsed) override;

private:
    Ptr<Node> forced_;
    Ptr<FiniteTimeAction> inner_;
};

}  // namespace eng
