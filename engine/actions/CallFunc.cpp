/*
 * Wraps one of two callables, one plain and one taking the target node, and runs it from update
 * regardless of the progress value; when neither is set, update does nothing.
 */
#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = autoreleased(new CallFunc());
    action->function_ = std::move(function);
    return action;
}

CallFunc* CallFunc::create(std::function<void(Node*)> function) {
    auto* action = autoreleased(new CallFunc());
    action->nodeFunction_ = std::move(function);
    return action;
}

void CallFunc::update(float) {
    // The function may stop this action (target_ becomes null): read it first.
    if (function_) function_();
    else if (nodeFunction_) nodeFunction_(target_);
}

// Both callables are copied, so whichever one was set carries over.
CallFunc* CallFunc::clone() const {
    auto* copy = autoreleased(new CallFunc());
    copy->function_ = function_;
    copy->nodeFunction_ = nodeFunction_;
    return copy;
}

}  // namespace eng
