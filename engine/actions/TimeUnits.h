// Engine time counted in whole units of 1/60000 s.
//
// The scheduler and the actions add up ticks of 1/60 s for as long as a game
// runs. Summing floats drifts; summing these integers does not: a tick is
// exactly 1000 units, and any whole number of ticks or of milliseconds is an
// exact count, so a 1.0 s timer fires on exactly the 60th tick, every time.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

using TimeUnits = std::int64_t;

inline constexpr TimeUnits kTimeUnitsPerSecond = 60000;

// Seconds to units, to the nearest unit (about 17 microseconds).
inline TimeUnits toTimeUnits(float seconds) {
    return std::llround(double(seconds) * double(kTimeUnitsPerSecond));
}

inline float toSeconds(TimeUnits units) {
    return float(double(units) / double(kTimeUnitsPerSecond));
}

}  // namespace eng
