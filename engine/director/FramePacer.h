// FramePacer: fixed steps against absolute deadlines.
//
// Step k is due at base + k x period. A loop asks, each time it wakes, how
// many steps are due, runs them, and sleeps until nextDeadline(). Waking a
// little late costs nothing: the deadlines do not move, so a 60 Hz loop runs
// exactly one 1/60 s step per pass. When more than maxStepsBehind steps are
// due (a stall), that many run and the rest are forgotten, so a slow frame
// is caught up without a spiral. Times are nanoseconds on any steady clock.
#pragma once

#include <cstdint>

namespace eng {

class FramePacer {
public:
    FramePacer(double periodSeconds, int maxStepsBehind);

    // The first step is due at `now`.
    void restart(std::int64_t nowNanoseconds);
    // How many steps are due at `now` (0 to maxStepsBehind); they count as run.
    int stepsDue(std::int64_t nowNanoseconds);
    // When the next step is due.
    std::int64_t nextDeadline() const { return deadlineOf(steps_); }

private:
    std::int64_t deadlineOf(std::int64_t step) const;

    double periodNanoseconds_;
    int maxStepsBehind_;
    std::int64_t base_ = 0;   // when step 0 was due
    std::int64_t steps_ = 0;  // steps run since base_
};

}  // namespace eng
