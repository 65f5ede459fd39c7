/*
 * Builds a wait whose only effect is the time it takes.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float seconds) { return autoreleased(new DelayTime(seconds)); }

}  // namespace eng
