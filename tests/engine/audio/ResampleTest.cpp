/*
 * Checks resampleFrames against small hand-worked inputs, covering mono, stereo, the 16-bit
 * extremes and empty input.
 */
#include "engine/audio/Resample.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Resample, ReadsFramesAtTheRateWithLinearInterpolation) {
    struct Case {
        std::vector<std::int16_t> input;
        int channels;
        float rate;
        std::vector<std::int16_t> expected;
    };
    // At rate 1.5 the read positions are 0, 1.5 and 3, giving 0, 150, 300. At 0.5, position 3.5
    // has no following frame and holds 300. The extreme pair differs by 65534, more than 16 bits
    // hold, yet its midpoint must be -1.
    const Case cases[] = {
        {{0, 100, 200, 300}, 1, 1.0f, {0, 100, 200, 300}},
        {{0, 100, 200, 300}, 1, 2.0f, {0, 200}},
        {{0, 100, 200, 300}, 1, 1.5f, {0, 150, 300}},
        {{0, 100, 200, 300}, 1, 0.5f, {0, 50, 100, 150, 200, 250, 300, 300}},
        {{0, -1000, 100, 1000}, 2, 0.5f, {0, -1000, 50, 0, 100, 1000, 100, 1000}},
        {{-32768, 32766}, 1, 0.5f, {-32768, -1, 32766, 32766}},
        {{}, 1, 2.0f, {}},
    };
    for (const Case& c : cases) {
        // The length is passed in frames, so the sample count is divided by the channels.
        EXPECT_EQ(resampleFrames(c.input.data(), c.input.size() / c.channels, c.channels, c.rate), c.expected)
            << "rate " << c.rate << " channels " << c.channels << " frames " << c.input.size() / c.channels;
    }
}

}  // namespace
}  // namespace eng
