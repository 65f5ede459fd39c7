// Writes a short 16-bit PCM wav tone for the audio tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace eng::testing {

// The defaults give 22050 * 0.2 = 4410 frames, or 8820 data bytes. Numbers are written in the
// host's byte order, and wav is little-endian, so the host must be too.
inline void writeToneWav(const std::string& path, int sampleRate = 22050, double seconds = 0.2,
                         double frequencyHz = 440.0) {
    const auto frames = static_cast<std::uint32_t>(sampleRate * seconds);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: one channel of two bytes per frame.
    u32(static_cast<std::uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
            8000 * std::sin(2 * M_PI * frequencyHz * i / sampleRate))));
}

}  // namespace eng::testing
