// flagrun-sound SCORE OUTPUT: renders one sound score into a wav, ogg or mp3 file.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Encoders.h"
#include "SoundScore.h"
#include "Synth.h"

namespace {

constexpr float kEffectPeak = 0.7f;  // every effect peaks alike, with room for lossy overshoot
constexpr float kMusicPeak = 0.6f;   // music sits under the effects
constexpr double kLoopFadeSeconds = 0.004;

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
    sound::normalise(samples, score.music ? kMusicPeak : kEffectPeak);
    if (score.music) sound::softenEnds(samples, kLoopFadeSeconds);
    if (!sound::writeSound(argv[2], samples, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
