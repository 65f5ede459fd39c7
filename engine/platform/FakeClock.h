// FakeClock: a clock that stands still until a test sets or advances it.
// Local time is the epoch time shifted by a fixed offset from UTC (no
// daylight saving).
#pragma once

#include "engine/platform/Clock.h"

namespace eng {

class FakeClock : public Clock {
public:
    std::int64_t microsecondsSinceEpoch() const override { return microseconds_; }
    LocalTime localTime() const override;

    // --- setting the time ----------------------------------------------------
    void setMicrosecondsSinceEpoch(std::int64_t microseconds) { microseconds_ = microseconds; }
    // Sets the instant whose local time is `time` (fields must be in range).
    void setLocalTime(const LocalTime& time);
    // Offset of local time from UTC in seconds (east positive); the instant is kept.
    void setUtcOffset(int seconds) { utcOffsetSeconds_ = seconds; }
    void advanceSeconds(double seconds);

private:
    std::int64_t microseconds_ = 0;
    int utcOffsetSeconds_ = 0;
};

}  // namespace eng
