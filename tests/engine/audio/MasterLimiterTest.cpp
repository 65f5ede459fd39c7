// The master limiter: quiet mixes come back at their level, loud sums stay
// under the ceiling, and the gain recovers after a peak.
#include "engine/audio/MasterLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {
namespace {

constexpr int kRate = 44100;

// Stereo frames of a sine at `amplitude` of full scale, as the mixer sums it (at kMixScale).
std::vector<std::int16_t> mixedSine(float amplitude, int frames) {
    std::vector<std::int16_t> out;
    for (int f = 0; f < frames; ++f) {
        const float v = amplitude * MasterLimiter::kMixScale * 32767.0f * std::sin(float(f) * 0.05f);
        out.push_back(std::int16_t(std::lround(v)));
        out.push_back(std::int16_t(std::lround(-v)));
    }
    return out;
}

int peakOf(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
    int peak = 0;
    for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

TEST(MasterLimiter, QuietMixesKeepTheirLevelAndLoudSumsStayUnderTheCeiling) {
    const int ceiling = int(MasterLimiter::kCeiling * 32767);
    struct Case {
        float amplitude;  // of full scale, before the mix's headroom
        int expectedPeak;
    };
    for (Case c : {Case{0.5f, 16384}, Case{0.85f, 27852}, Case{1.5f, ceiling}, Case{1.99f, ceiling}}) {
        MasterLimiter limiter(kRate, 2);
        std::vector<std::int16_t> samples = mixedSine(c.amplitude, kRate / 10);
        limiter.process(samples.data(), samples.size() / 2);
        EXPECT_LE(peakOf(samples), ceiling) << c.amplitude;
        EXPECT_NEAR(peakOf(samples), c.expectedPeak, 40) << c.amplitude;
    }
}

TEST(MasterLimiter, TheGainComesBackAfterAPeak) {
    MasterLimiter limiter(kRate, 2);
    std::vector<std::int16_t> loud = mixedSine(1.9f, kRate / 20), quiet = mixedSine(0.5f, kRate);
    limiter.process(loud.data(), loud.size() / 2);
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_LT(peakOf(std::vector<std::int16_t>(quiet.begin(), quiet.begin() + 400)), 15000) << "still turned down";
    EXPECT_NEAR(peakOf(quiet, quiet.size() / 2), 16384, 40) << "back to unity within the release";
}

}  // namespace
}  // namespace eng
