// FrameStats: the distribution of the intervals between drawn frames, and
// the work of each frame (its ticks and drawing, without the wait for the
// next one): a long interval may be the machine's doing, long work is ours.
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

    // A frame's ticks and drawing took `nanoseconds`.
    void frameWorked(std::int64_t nanoseconds);
    // The longest work of a frame (seconds, 0 with none), which frame it was
    // (1 the first), and how many frames worked longer than kLongFrameSeconds.
    double longestWork() const { return longestWork_; }
    std::size_t longestWorkFrame() const { return longestWorkFrame_; }
    std::size_t longWorkFrames() const { return longWorkFrames_; }

    // One line: first frame, intervals, frames per second, p50, p99, share
    // over 20 ms, then the longest work of a frame.
    std::string summary() const;

private:
    std::vector<double> intervals_;  // seconds
    std::int64_t last_ = -1;
    std::size_t presents_ = 0;
    std::int64_t start_ = -1, first_ = -1;
    std::size_t workedFrames_ = 0, longWorkFrames_ = 0, longestWorkFrame_ = 0;
    double longestWork_ = 0;  // seconds
};

}  // namespace eng
