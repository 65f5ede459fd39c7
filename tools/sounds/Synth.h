// A small chiptune synthesiser: tones on simple voices, mixed into one buffer.
//
// Units: times in seconds, frequencies in hertz, gains as linear factors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// How a tone's loudness moves: linear attack to 1, decay to `sustain`, held
// until the tone's duration ends, then a linear release to silence.
struct Envelope {
    double attack = 0.004;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

struct Tone {
    Wave wave = Wave::Square;
    double start = 0;          // seconds from the start of the sound
    double duration = 0.1;     // until the release begins
    double freqFrom = 440;     // slides exponentially from freqFrom to freqTo
    double freqTo = 440;
    double duty = 0.5;         // square waves: the high part of a cycle
    double gain = 0.5;
    double vibratoDepth = 0;   // semitones
    double vibratoRate = 0;    // hertz
    Envelope envelope;
};

constexpr int kSampleRate = 44100;

// Mixes every tone into a buffer of `length` seconds (0: long enough for all).
// With `loop`, sound that rings past the end wraps round to the start, so the
// buffer plays seamlessly when repeated.
std::vector<float> render(const std::vector<Tone>& tones, double length, bool loop);

// Filters out the DC offset (a pulse wave's uneven duty leaves one). With
// `loop` the filter is seamless across the loop point.
void removeDc(std::vector<float>& samples, bool loop);

// The RMS of the loudest 0.4 s of the buffer (of all of it when shorter).
float loudness(const std::vector<float>& samples);

// Scales the buffer to `targetLoudness`, or less where its peak would pass `peakCeiling`.
void normalise(std::vector<float>& samples, float targetLoudness, float peakCeiling);


}  // namespace sound
