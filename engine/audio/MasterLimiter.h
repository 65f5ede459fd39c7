// MasterLimiter: the last stage of the mix, so it never reaches full scale.
//
// The mixer sums music and effects at kMixScale of their gain, which leaves
// the 16-bit sum room to add up without saturating; the limiter brings the
// sum back up by 1 / kMixScale and, where that would pass kCeiling, turns it
// down: at once when a peak arrives (no sample ever passes the ceiling), then
// back to unity over about kReleaseSeconds (no pumping on every note).
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

class MasterLimiter {
public:
    // What every source's gain is multiplied by before mixing.
    static constexpr float kMixScale = 0.5f;
    // The loudest the output may be, of full scale (about -0.9 dBFS).
    static constexpr float kCeiling = 0.9f;
    static constexpr float kReleaseSeconds = 0.15f;

    MasterLimiter(int sampleRateHz, int channels);

    // Processes interleaved 16-bit frames in place.
    void process(std::int16_t* samples, std::size_t frames);

private:
    int channels_;
    float releasePerFrame_;  // the envelope's fall per frame, as a factor
    float envelope_ = 0;     // recent peak after make-up gain, of full scale
};

}  // namespace eng
