/*
 * Collects the gaps between presented frames and the work time of frames, and condenses both into
 * one line of text. framePresented() measures each time against the previous one, and pause()
 * breaks that chain by making the previous time negative. The intervals are all kept, so the
 * percentile, share and rate are worked out from the full list on request.
 */
#include "engine/director/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace eng {

void FrameStats::framePresented(std::int64_t nowNanoseconds) {
    ++presents_;
    if (first_ < 0) first_ = nowNanoseconds;
    // A negative last_ means there is no frame to measure from, so presents at 0, 16 and 33 ms add
    // two intervals, not three.
    if (last_ >= 0) intervals_.push_back(double(nowNanoseconds - last_) * 1e-9);
    last_ = nowNanoseconds;
}

double FrameStats::secondsToFirstFrame() const {
    return start_ >= 0 && first_ >= 0 ? double(first_ - start_) * 1e-9 : 0;
}

double FrameStats::percentile(double p) const {
    if (intervals_.empty()) return 0;
    std::vector<double> sorted = intervals_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank.
    const auto rank = std::size_t(std::ceil(p / 100.0 * double(sorted.size())));
    // With 5 intervals p50 gives rank 3, index 2; p0 gives rank 0, which the clamp lifts to the
    // smallest.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double FrameStats::longShare() const {
    if (intervals_.empty()) return 0;
    const auto longOnes = std::count_if(intervals_.begin(), intervals_.end(),
                                        [](double s) { return s > kLongFrameSeconds; });
    return double(longOnes) / double(intervals_.size());
}

double FrameStats::framesPerSecond() const {
    const double total = std::accumulate(intervals_.begin(), intervals_.end(), 0.0);
    return total > 0 ? double(intervals_.size()) / total : 0;
}

void FrameStats::frameWorked(std::int64_t nanoseconds) {
    const double seconds = double(nanoseconds) * 1e-9;
    ++workedFrames_;
    if (seconds > kLongFrameSeconds) ++longWorkFrames_;
    // Strictly longer, so the earliest of equal frames keeps the record.
    if (seconds > longestWork_) {
        longestWork_ = seconds;
        longestWorkFrame_ = workedFrames_;
    }
}

std::string FrameStats::summary() const {
    char line[320];
    std::snprintf(line, sizeof line, "first frame after %.3f s, %zu frame intervals, %.2f frames per second, p50 %.2f ms, p99 %.2f ms, over 20 ms %.2f%%, longest work %.2f ms (frame %zu), %zu over 20 ms, %zu frames presented",
                  secondsToFirstFrame(), intervals_.size(), framesPerSecond(), percentile(50) * 1e3,
                  percentile(99) * 1e3, longShare() * 100, longestWork_ * 1e3, longestWorkFrame_, longWorkFrames_,
                  presents_);
    return line;
}

}  // namespace eng
