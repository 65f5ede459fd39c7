// FrameStats: the distribution of the intervals between drawn frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    // An interval longer than this is a visible hitch at 60 frames a second.
    static constexpr double kLongFrameSeconds = 0.020;

    // When the program started (steady clock), for secondsToFirstFrame().
    void setStart(std::int64_t nowNanoseconds) { start_ = nowNanoseconds; }
    // A frame was presented at `nowNanoseconds` (steady clock).
    void framePresented(std::int64_t nowNanoseconds);
    // From setStart() to the first frame presented (0 when either is missing).
    double secondsToFirstFrame() const;
    // The background and the like: the next frame starts a new run of intervals.
    void pause() { last_ = -1; }

    std::size_t intervals() const { return intervals_.size(); }
    // Frames presented in all (a still screen presents none).
    std::size_t presents() const { return presents_; }
    // The p-th percentile (0 to 100) of the intervals, in seconds (0 with none).
    double percentile(double p) const;
    // The share of intervals over kLongFrameSeconds.
    double longShare() const;
    // Frames per second over all intervals.
    double framesPerSecond() const;
    // One line: first frame, intervals, frames per second, p50, p99, share over 20 ms.
    std::string summary() const;

private:
    std::vector<double> intervals_;  // seconds
    std::int64_t last_ = -1;
    std::size_t presents_ = 0;
    std::int64_t start_ = -1, first_ = -1;
};

}  // namespace eng
