// flagrun-sound SCORE OUTPUT: renders one sound score into a wav, ogg or mp3 file.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Encoders.h"
#include "SoundScore.h"
#include "Synth.h"

namespace {

// Loudness targets (see sound::loudness): effects sit 3 dB over the music,
// heard over it without jumping out of it. The peaks leave room for lossy
// codecs' overshoot; the game's mix has its own headroom and limiter.
constexpr float kEffectLoudness = 0.25f;  // about -12 dBFS
constexpr float kMusicLoudness = 0.177f;  // about -15 dBFS
constexpr float kEffectPeakCeiling = 0.7f;
constexpr float kMusicPeakCeiling = 0.6f;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: flagrun-sound SCORE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    sound::Score score;
    std::string error;
    if (!sound::parseScore(text.str(), argv[1], score, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<float> samples = sound::render(score.tones, score.length, score.music);
    sound::removeDc(samples, score.music);
    if (score.music) sound::normalise(samples, kMusicLoudness, kMusicPeakCeiling);
    else sound::normalise(samples, kEffectLoudness, kEffectPeakCeiling);
    if (!sound::writeSound(argv[2], samples, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
