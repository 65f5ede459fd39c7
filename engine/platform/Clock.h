// Clock: the wall clock the game reads (time of day, local date, seconds since
// the epoch), behind an interface so tests can set and advance the time.
#pragma once

#include <cstdint>

namespace eng {

// A local calendar date and time of day.
struct LocalTime {
    int year = 1970;
    int month = 1;        // 1 to 12
    int day = 1;          // 1 to 31
    int hour = 0;         // 0 to 23
    int minute = 0;       // 0 to 59
    int second = 0;       // 0 to 60 (a leap second)
    int microsecond = 0;  // 0 to 999999

    // Seconds since local midnight.
    int secondsOfDay() const { return hour * 3600 + minute * 60 + second; }
    bool operator==(const LocalTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t microsecondsSinceEpoch() const = 0;
    // The same instant as a local date and time of day.
    virtual LocalTime localTime() const = 0;

    std::int64_t secondsSinceEpoch() const;
};

// The operating system's clock and time zone.
class SystemClock : public Clock {
public:
    std::int64_t microsecondsSinceEpoch() const override;
    LocalTime localTime() const override;
};

// A clock that stands still until told otherwise. Local time is the epoch time
// shifted by a fixed offset from UTC (no daylight saving).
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

// The clock the game uses: the system clock unless a test set another.
// `setClock(nullptr)` returns to the system clock; the caller keeps ownership.
Clock& currentClock();
void setClock(Clock* clock);

}  // namespace eng
