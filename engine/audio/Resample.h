// Resampling of interleaved 16-bit sample frames, used to play an effect at
// another pitch (the sound gets shorter and higher, or longer and lower).
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// Frames of `input` (interleaved, `channels` per frame) read at `rate` times
// the normal speed, by linear interpolation. `rate` must be above 0.
std::vector<std::int16_t> resampleFrames(const std::int16_t* input, std::size_t frames, int channels, float rate);

}  // namespace eng
