/*
 * Steps through the input at the given rate and blends the two nearest frames, channel by channel.
 */
#include "engine/audio/Resample.h"

#include <cassert>
#include <cmath>

namespace eng {

std::vector<std::int16_t> resampleFrames(const std::int16_t* input, std::size_t frames, int channels, float rate) {
    assert(rate > 0.0f && channels > 0 && "resampleFrames: rate and channels must be positive");
    std::vector<std::int16_t> output;
    if (frames == 0) return output;
    // Rounding up covers the whole input: 3 frames at rate 2 give 2 frames, read at positions 0
    // and 2.
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / rate));
    output.resize(outFrames * static_cast<std::size_t>(channels));
    for (std::size_t out = 0; out < outFrames; ++out) {
        double position = static_cast<double>(out) * rate;
        auto first = static_cast<std::size_t>(position);
        if (first >= frames) first = frames - 1;
        // The last frame has no successor and is blended with itself, so 2 frames at rate 0.5 read
        // positions 0, 0.5, 1 and 1.5, the final one repeating frame 1.
        std::size_t second = first + 1 < frames ? first + 1 : first;
        double weight = position - static_cast<double>(first);
        if (weight > 1.0) weight = 1.0;
        for (int c = 0; c < channels; ++c) {
            double a = input[first * channels + c];
            double b = input[second * channels + c];
            output[out * channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return output;
}

}  // namespace eng
