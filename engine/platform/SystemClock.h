// SystemClock: the operating system's clock and time zone.
#pragma once

#include "engine/platform/Clock.h"

namespace eng {

class SystemClock : public Clock {
public:
    std::int64_t microsecondsSinceEpoch() const override;
    LocalTime localTime() const override;
};

}  // namespace eng
