/*
 * Checks the path from score text to finished samples. The score tests parse short texts and
 * compare the resulting tones, or the exact error with its line, with values worked out by hand.
 * The synth tests render tones, some built directly and some parsed, and look at the samples for
 * looping, repeatability, loudness and DC. Two helpers wrap the parser, one for texts that must be
 * accepted and one for texts that must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SoundScore.h"
#include "Synth.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot return from a function with a value. After a
// failure the test goes on with whatever the score holds, so callers check sizes before indexing
// where it matters.
sound::Score parse(const std::string& text) {
    sound::Score score;
    std::string error;
    EXPECT_TRUE(sound::parseScore(text, "t.score", score, error)) << error;
    return score;
}

// Fails the test if the text is accepted, and hands back the message for the caller to compare in
// full.
std::string parseError(const std::string& text) {
    sound::Score score;
    std::string error;
    EXPECT_FALSE(sound::parseScore(text, "t.score", score, error));
    return error;
}

TEST(SoundScore, PatternsPlaceNotesOnTheBeatAtTheirPitch) {
    // At 120 a quarter lasts 0.5 s, so the notes start at 0, 0.75 and 1.0 s, the rest filling 0.5
    // to 0.75. The rest makes no tone, hence three tones from four items. The '#' in "c#5" belongs
    // to the note, while the one before "one bar" starts a comment.
    sound::Score s = parse(
        "kind music\ntempo 120\nbars 1\n"
        "voice v square hold=0.5\n"
        "pattern p\n  v: a4/4 r/8 c#5/8 a5/2 # one bar\nend\nsong p\n");
    ASSERT_EQ(s.tones.size(), 3u);
    EXPECT_DOUBLE_EQ(s.length, 2.0);  // one 4/4 bar at 120 quarter notes a minute
    EXPECT_DOUBLE_EQ(s.tones[0].freqFrom, 440.0);
    EXPECT_DOUBLE_EQ(s.tones[0].duration, 0.25);  // half of a 0.5 s quarter
    EXPECT_DOUBLE_EQ(s.tones[1].start, 0.75);
    // c#5 lies four semitones above a4: 440 * 2^(4/12) = 554.365.
    EXPECT_NEAR(s.tones[1].freqFrom, 554.365, 1e-3);
    EXPECT_DOUBLE_EQ(s.tones[2].start, 1.0);
    EXPECT_DOUBLE_EQ(s.tones[2].freqFrom, 880.0);
}

TEST(SoundScore, ReportsTheLineOfEachMistake) {
    struct Case { const char* text; const char* expected; };
    // Whole messages are compared, which works because the file name is always "t.score". Faults
    // of the song as a whole are reported at its "song" line: one whole note fills 1 bar of the 2
    // announced, and at tempo 0.0001 it lasts 4 * 60 / 0.0001 = 2.4e6 s.
    for (Case c : {
             Case{"tone bell at=0", "t.score:1: unknown wave 'bell'"},
             Case{"voice v square\npattern p\n  w: c4/4\nend", "t.score:3: unknown voice 'w'"},
             Case{"voice v square\npattern p\n  v: c4\nend\nsong p", "t.score:3: note 'c4' has no length"},
             Case{"voice v square\npattern p\n  v: h4/4\nend\nsong p", "t.score:3: bad note 'h4'"},
             Case{"kind music\nbars 2\nvoice v square\npattern p\n  v: c4/1\nend\nsong p",
                  "t.score:7: the song lasts 1.000000 bars, not 2.000000"},
             Case{"tone square dur=x", "t.score:1: bad value in 'dur=x'"},
             Case{"pattern p\n", "t.score:1: pattern 'p' has no 'end'"},
             Case{"", "t.score:0: no sound in the score"},
             Case{"voice v square\npattern p\n  v: c4/0\nend\nsong p", "t.score:3: bad note length in 'c4/0'"},
             Case{"voice v square\npattern p\n  v: c#/4\nend\nsong p", "t.score:3: bad octave in 'c#'"},
             Case{"voice v square\npattern p\n  v: c99/4\nend\nsong p", "t.score:3: bad octave in 'c99'"},
             Case{"tone square gain=", "t.score:1: bad value in 'gain='"},
             Case{"tone square release=-1", "t.score:1: bad value in 'release=-1'"},
             Case{"tone square dur=1e12", "t.score:1: bad value in 'dur=1e12'"},
             Case{"tone square vibrato=1e300:5", "t.score:1: bad value in 'vibrato=1e300:5'"},
             Case{"tempo 0.0001\nvoice v square\npattern p\n  v: c4/1\nend\nsong p",
                  "t.score:6: the sound lasts 2.4e+06 s, longer than 600 s"},
         }) {
        EXPECT_EQ(parseError(c.text), c.expected) << c.text;
    }
}

TEST(Synth, LoopedSoundWrapsItsTailToTheStart) {
    sound::Tone ringing;
    ringing.wave = sound::Wave::Square;
    ringing.start = 0.9;
    ringing.duration = 0.2;  // rings 0.1 s past the end of a 1 s loop
    ringing.envelope = {0, 0, 1, 0};
    auto looped = sound::render({ringing}, 1.0, true);
    auto cut = sound::render({ringing}, 1.0, false);
    ASSERT_EQ(looped.size(), std::size_t(sound::kSampleRate));
    // The tone runs from 0.9 to 1.1 s, so only its wrapped tail can sound this early; without
    // looping the start stays silent.
    EXPECT_NE(looped[100], 0.0f);
    EXPECT_EQ(cut[100], 0.0f);
}

TEST(Synth, RendersTheSameSamplesEveryTimeAndNormalisesToALoudnessUnderAPeakCeiling) {
    sound::Score s = parse("tone noise at=0 dur=0.1 freq=8000 gain=0.3\ntone triangle at=0.05 dur=0.1 freq=220:110");
    auto a = sound::render(s.tones, 0, false);
    auto b = sound::render(s.tones, 0, false);
    // Exact equality, so the noise too has to come from a repeatable source. It must be checked
    // before normalise, which changes both buffers in place and to different levels.
    EXPECT_EQ(a, b);
    auto peakOf = [](const std::vector<float>& x) {
        float peak = 0;
        for (float v : x) peak = std::max(peak, std::abs(v));
        return peak;
    };
    sound::normalise(a, 0.1f, 0.9f);
    EXPECT_NEAR(sound::loudness(a), 0.1f, 1e-4) << "the loudness target, where the ceiling allows";
    EXPECT_LT(peakOf(a), 0.9f);
    sound::normalise(b, 0.8f, 0.5f);
    EXPECT_FLOAT_EQ(peakOf(b), 0.5f) << "the ceiling, where the target would pass it";
}

TEST(Synth, TheDcOfAnUnevenPulseIsRemovedAndALoopStaysSeamless) {
    // A 1/8-duty pulse sits at -0.75 on average.
    sound::Score s = parse("tone square at=0 dur=1 freq=441 duty=0.125 gain=0.5 attack=0 release=0");
    for (bool loop : {false, true}) {
        auto samples = sound::render(s.tones, 1.0, loop);
        sound::removeDc(samples, loop);
        double sum = 0;
        // Only the second half is averaged, so anything the removal does near the start of the
        // sound is left out of the mean.
        for (std::size_t i = samples.size() / 2; i < samples.size(); ++i) sum += samples[i];
        EXPECT_NEAR(sum / double(samples.size() / 2), 0.0, 0.005) << "loop " << loop;
        if (!loop) continue;
        // Ten whole periods: the sample after the end is the first one again.
        const float step = samples.front() - samples.back(), inside = samples[100] - samples[99];
        // One second at 441 Hz holds a whole number of periods, so the end meets the start in
        // phase and the step across the seam has to match the one inside.
        EXPECT_NEAR(step, inside, 0.01f) << "no jump at the seam";
    }
}

}  // namespace
