#include "engine/director/FramePacer.h"

#include <cassert>
#include <cmath>

namespace eng {

FramePacer::FramePacer(double periodSeconds, int maxStepsBehind)
    : periodNanoseconds_(periodSeconds * 1e9), maxStepsBehind_(maxStepsBehind) {
    assert(periodSeconds > 0 && maxStepsBehind > 0);
}

void FramePacer::restart(std::int64_t nowNanoseconds) {
    base_ = nowNanoseconds;
    steps_ = 0;
}

std::int64_t FramePacer::deadlineOf(std::int64_t step) const {
    // From the base each time, so rounding never accumulates.
    return base_ + std::llround(double(step) * periodNanoseconds_);
}

int FramePacer::stepsDue(std::int64_t nowNanoseconds) {
    int due = 0;
    while (due < maxStepsBehind_ && deadlineOf(steps_) <= nowNanoseconds) {
        ++steps_;
        ++due;
    }
    if (deadlineOf(steps_) <= nowNanoseconds) {
        // Still behind after the most a frame may catch up: the rest is
        // forgotten and the next step falls one period from now.
        base_ = nowNanoseconds;
        steps_ = 1;
    }
    return due;
}

}  // namespace eng
