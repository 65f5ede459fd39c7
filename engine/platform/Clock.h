// Clock: the wall clock the game reads (time of day, local date, seconds since
// the epoch), behind an interface so tests can set and advance the time.
// SystemClock is the real one, FakeClock the one tests set.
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

    // Whole seconds, rounded down (also before 1970).
    std::int64_t secondsSinceEpoch() const;
};

// The clock the game uses: the system clock unless a test set another.
// `setClock(nullptr)` returns to the system clock; the caller keeps ownership.
Clock& currentClock();
void setClock(Clock* clock);

}  // namespace eng
