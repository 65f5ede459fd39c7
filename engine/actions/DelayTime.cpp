#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime(seconds);
    action->autorelease();
    return action;
}

}  // namespace eng
