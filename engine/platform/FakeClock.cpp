/*
 * Keeps one UTC instant in microseconds and derives the local date and time from it with a fixed
 * offset. setLocalTime() runs the same conversion backwards with the offset in force at that
 * moment, so set the offset first: changing it later keeps the instant and shifts the local time.
 */
#include "engine/platform/FakeClock.h"

#include <cassert>
#include <chrono>

namespace eng {

using namespace std::chrono;

LocalTime FakeClock::localTime() const {
    const microseconds local = microseconds(microseconds_) + seconds(utcOffsetSeconds_);
    // Rounding down keeps the fields in range before 1970: instant -1 with offset 0 gives
    // 1969-12-31 23:59:59 and microsecond 999999.
    const seconds whole = floor<seconds>(local);
    const days day = floor<days>(whole);
    const int secondOfDay = static_cast<int>((whole - day).count());
    const year_month_day date{sys_days{day}};
    return LocalTime{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())), secondOfDay / 3600,
                     secondOfDay / 60 % 60, secondOfDay % 60, static_cast<int>((local - whole).count())};
}

void FakeClock::setLocalTime(const LocalTime& time) {
    const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                              day{static_cast<unsigned>(time.day)}};
    assert(date.ok() && "FakeClock::setLocalTime: no such date");
    // Second 60, which LocalTime allows, is refused here.
    assert(time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 &&
           time.second >= 0 && time.second < 60 && time.microsecond >= 0 && microseconds(time.microsecond) < seconds(1) &&
           "FakeClock::setLocalTime: time of day out of range");
    const microseconds local = sys_days{date}.time_since_epoch() + seconds(time.secondsOfDay()) +
                               microseconds(time.microsecond);
    microseconds_ = (local - seconds(utcOffsetSeconds_)).count();
}

void FakeClock::advanceSeconds(double secondsToAdd) {
    // Rounds to the nearest microsecond; a negative amount moves the clock back.
    microseconds_ += round<microseconds>(duration<double>(secondsToAdd)).count();
}

}  // namespace eng
