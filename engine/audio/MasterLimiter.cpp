/*
 * Makes up the mix's reduced level and limits it with a peak envelope that rises at once and
 * decays exponentially. The envelope carries over between process() calls, so consecutive buffers
 * join without a jump in gain.
 */
#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {

constexpr float kFullScale = 32768.0f;

}  // namespace

MasterLimiter::MasterLimiter(int sampleRateHz, int channels)
    : channels_(channels), releasePerFrame_(std::exp(-1.0f / (kReleaseSeconds * float(sampleRateHz)))) {
    assert(sampleRateHz > 0 && channels > 0);
}

void MasterLimiter::process(std::int16_t* samples, std::size_t frames) {
    const float makeUp = 1.0f / kMixScale / kFullScale;
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + f * std::size_t(channels_);
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(float(frame[c]) * makeUp));
        // Channels share one gain, so the stereo image does not move.
        envelope_ = std::max(peak, envelope_ * releasePerFrame_);
        // The envelope is never below the current peak, so the result stays within the ceiling: a
        // lone sample of 16384 peaks at 1.0, gets gain 0.9 and leaves as 29490.
        const float gain = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
        for (int c = 0; c < channels_; ++c)
            frame[c] = std::int16_t(std::lround(float(frame[c]) * makeUp * gain * (kFullScale - 1)));
    }
}

}  // namespace eng
