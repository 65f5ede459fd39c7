/*
 * Hands out the installed clock or, while none is set, a system clock built on first use.
 */
#include "engine/platform/Clock.h"

#include <chrono>

#include "engine/platform/SystemClock.h"

namespace eng {
namespace {

Clock*& installedClock() {
    static Clock* clock = nullptr;
    return clock;
}

}  // namespace

std::int64_t Clock::secondsSinceEpoch() const {
    using namespace std::chrono;
    // Floors instead of truncating: -1 microsecond gives second -1, where a plain cast would give
    // 0.
    return floor<seconds>(microseconds(microsecondsSinceEpoch())).count();
}

Clock& currentClock() {
    static SystemClock system;
    Clock* clock = installedClock();
    return clock ? *clock : system;
}

void setClock(Clock* clock) { installedClock() = clock; }

}  // namespace eng
