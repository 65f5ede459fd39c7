#include "engine/platform/Clock.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>
#include <sys/time.h>

namespace eng {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

Clock*& installedClock() {
    static Clock* clock = nullptr;
    return clock;
}

}  // namespace

std::int64_t Clock::secondsSinceEpoch() const {
    return floorDiv(microsecondsSinceEpoch(), kMicrosecondsPerSecond);
}

std::int64_t SystemClock::microsecondsSinceEpoch() const {
    timeval now {};
    ::gettimeofday(&now, nullptr);
    return static_cast<std::int64_t>(now.tv_sec) * kMicrosecondsPerSecond + now.tv_usec;
}

LocalTime SystemClock::localTime() const {
    std::int64_t microseconds = microsecondsSinceEpoch();
    std::time_t seconds = static_cast<std::time_t>(floorDiv(microseconds, kMicrosecondsPerSecond));
    std::tm local {};
    ::localtime_r(&seconds, &local);
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec,
                     static_cast<int>(microseconds - static_cast<std::int64_t>(seconds) * kMicrosecondsPerSecond)};
}

LocalTime FakeClock::localTime() const {
    std::int64_t local = microseconds_ + std::int64_t{utcOffsetSeconds_} * kMicrosecondsPerSecond;
    std::int64_t seconds = floorDiv(local, kMicrosecondsPerSecond);
    std::int64_t days = floorDiv(seconds, kSecondsPerDay);
    int secondOfDay = static_cast<int>(seconds - days * kSecondsPerDay);
    std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return LocalTime{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())), secondOfDay / 3600,
                     secondOfDay / 60 % 60, secondOfDay % 60,
                     static_cast<int>(local - seconds * kMicrosecondsPerSecond)};
}

void FakeClock::setLocalTime(const LocalTime& time) {
    std::chrono::year_month_day date{std::chrono::year{time.year},
                                     std::chrono::month{static_cast<unsigned>(time.month)},
                                     std::chrono::day{static_cast<unsigned>(time.day)}};
    assert(date.ok() && "FakeClock::setLocalTime: no such date");
    assert(time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 &&
           time.second >= 0 && time.second < 60 && time.microsecond >= 0 &&
           time.microsecond < kMicrosecondsPerSecond && "FakeClock::setLocalTime: time of day out of range");
    std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    std::int64_t seconds = days * kSecondsPerDay + time.secondsOfDay() - utcOffsetSeconds_;
    microseconds_ = seconds * kMicrosecondsPerSecond + time.microsecond;
}

void FakeClock::advanceSeconds(double seconds) {
    microseconds_ += std::llround(seconds * static_cast<double>(kMicrosecondsPerSecond));
}

Clock& currentClock() {
    Clock* clock = installedClock();
    return clock ? *clock : systemClock();
}

void setClock(Clock* clock) { installedClock() = clock; }

}  // namespace eng
