/*
 * Reads the system clock as microseconds since the epoch and splits it into local date and time
 * fields.
 */
#include "engine/platform/SystemClock.h"

#include <chrono>
#include <ctime>

namespace eng {

std::int64_t SystemClock::microsecondsSinceEpoch() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime SystemClock::localTime() const {
    using namespace std::chrono;
    const microseconds now(microsecondsSinceEpoch());
    // Rounds down even before the epoch, keeping the remainder within 0 to 999999: -1 gives second
    // -1 and 999999.
    const seconds whole = floor<seconds>(now);
    const std::time_t time = static_cast<std::time_t>(whole.count());
    std::tm local{};
    ::localtime_r(&time, &local);
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec, static_cast<int>((now - whole).count())};
}

}  // namespace eng
