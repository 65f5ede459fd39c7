#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this the DC filter removes what a pulse wave's uneven duty leaves.
constexpr double kDcCutoffHz = 20.0;
// Loudness is the RMS of the loudest window this long (a "momentary" loudness).
constexpr double kLoudnessWindowSeconds = 0.4;

double envelopeAt(const Envelope& e, double t, double duration) {
    auto heldLevel = [&](double u) {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0;
        u -= e.attack;
        if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
        return e.sustain;
    };
    if (t < duration) return heldLevel(t);
    double released = t - duration;
    if (released >= e.release) return 0.0;
    return heldLevel(duration) * (1.0 - released / e.release);
}

// 15-bit linear-feedback shift register: the classic noise channel.
struct NoiseSource {
    std::uint16_t reg = 1;
    double phase = 0;
    float value = 1;
    float next(double cyclesPerSample) {
        phase += cyclesPerSample;
        while (phase >= 1) {
            phase -= 1;
            std::uint16_t bit = (reg ^ (reg >> 1)) & 1;
            reg = std::uint16_t((reg >> 1) | (bit << 14));
            value = (reg & 1) ? 1.0f : -1.0f;
        }
        return value;
    }
};

void addTone(const Tone& tone, std::vector<float>& out, bool loop) {
    const std::size_t total = out.size();
    const double length = tone.duration + tone.envelope.release;
    const std::size_t first = std::size_t(std::llround(tone.start * kSampleRate));
    const std::size_t count = std::size_t(std::ceil(length * kSampleRate));
    const double ratio = tone.freqTo / tone.freqFrom;
    double phase = 0;
    NoiseSource noise;
    for (std::size_t i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double progress = tone.duration > 0 ? std::min(t / tone.duration, 1.0) : 1.0;
        double freq = tone.freqFrom * std::pow(ratio, progress);
        if (tone.vibratoDepth > 0) {
            freq *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(2 * kPi * tone.vibratoRate * t));
        }
        double step = freq / kSampleRate;
        double sample = 0;
        switch (tone.wave) {
            case Wave::Square: sample = phase < tone.duty ? 1.0 : -1.0; break;
            case Wave::Triangle: sample = 1.0 - 4.0 * std::abs(phase - 0.5); break;
            case Wave::Saw: sample = 2.0 * phase - 1.0; break;
            case Wave::Sine: sample = std::sin(2 * kPi * phase); break;
            case Wave::Noise: sample = noise.next(step); break;
        }
        phase += step;
        phase -= std::floor(phase);
        std::size_t at = first + i;
        if (at >= total) {
            if (!loop || total == 0) break;
            at %= total;
        }
        out[at] += float(sample * tone.gain * envelopeAt(tone.envelope, t, tone.duration));
    }
}

}  // namespace

std::vector<float> render(const std::vector<Tone>& tones, double length, bool loop) {
    double end = length;
    if (end <= 0) {
        for (const Tone& t : tones) end = std::max(end, t.start + t.duration + t.envelope.release);
    }
    // A loop lasts its length to the nearest sample (ceil would add one where
    // the product lands a hair over a whole number, and that sample would
    // play at every seam); a one-shot rings to its last sample.
    const double frames = end * kSampleRate;
    std::vector<float> out(loop ? std::size_t(std::llround(frames)) : std::size_t(std::ceil(frames)), 0.0f);
    for (const Tone& t : tones) addTone(t, out, loop);
    return out;
}

void removeDc(std::vector<float>& samples, bool loop) {
    const double pole = 1.0 - 2.0 * kPi * kDcCutoffHz / kSampleRate;
    double previousIn = 0, previousOut = 0;
    auto pass = [&](bool write) {
        for (float& s : samples) {
            const double out = double(s) - previousIn + pole * previousOut;
            previousIn = s;
            previousOut = out;
            if (write) s = float(out);
        }
    };
    // A loop is heard after its own end: start the filter where the end leaves it.
    if (loop) pass(false);
    pass(true);
}

float loudness(const std::vector<float>& samples) {
    const std::size_t window = std::min(samples.size(), std::size_t(kLoudnessWindowSeconds * kSampleRate));
    if (window == 0) return 0;
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += double(samples[i]) * samples[i];
        if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return float(std::sqrt(std::max(loudest, 0.0) / double(window)));
}

void normalise(std::vector<float>& samples, float targetLoudness, float peakCeiling) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    const float level = loudness(samples);
    if (peak <= 0 || level <= 0) return;
    const float scale = std::min(targetLoudness / level, peakCeiling / peak);
    for (float& s : samples) s *= scale;
}

}  // namespace sound
