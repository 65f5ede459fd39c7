// SDL_mixer on the dummy audio driver: real decoding and mixing, no sound card.
#include "engine/audio/SdlMixerBackend.h"

#include "tests/engine/audio/WavFile.h"
#include "tests/engine/platform/TempDir.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace eng {
namespace {

// Opens a fresh backend for each test. The tests check it both through its own results and by
// asking SDL_mixer directly which channels are playing.
class SdlMixer : public ::testing::Test {
protected:
    // Runs once before the first open, because SDL picks its driver when audio is initialised.
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override {
        testing::writeToneWav(dir / "tone.wav");
        // This file exists but holds 3000 identical bytes, so a failure to play it comes from
        // decoding and not from a missing file.
        dir.write("noise.ogg", std::string(3000, '\x7f'));
        std::string error;
        backend = SdlMixerBackend::open(&error);
        ASSERT_NE(backend, nullptr) << error;
    }

    // Pairs the name a caller uses with the path on disk. The missing-file test builds the pair by
    // hand with an empty path.
    AudioFile file(const std::string& name) const { return {name, dir / name}; }


    testing::TempDir dir;
    // Declared after dir and so destroyed before it: the backend is gone by the time the directory
    // object is destroyed.
    std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixer, EffectsPlayStopOneAndStopAll) {
    EffectId plain = backend->playEffect(file("tone.wav"), {.loop = true});
    EffectId panned = backend->playEffect(file("tone.wav"), {.loop = true, .pan = -1.0f, .gain = 0.5f});
    EXPECT_NE(plain, 0u);
    EXPECT_NE(panned, plain);
    // Mix_Playing(-1) counts the playing channels. The effects loop because the tone lasts 0.2
    // seconds and could otherwise end before the count.
    EXPECT_EQ(Mix_Playing(-1), 2);

    backend->stopEffect(plain);
    EXPECT_EQ(Mix_Playing(-1), 1);
    backend->stopEffect(plain);
    EXPECT_EQ(Mix_Playing(-1), 1) << "stopping an ended effect leaves the others";
    backend->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixer, PitchPlaysAResampledCopyOfTheEffect) {
    backend->preloadEffect(file("tone.wav"));
    backend->playEffect(file("tone.wav"), {.loop = true});
    backend->playEffect(file("tone.wav"), {.loop = true, .pitch = 2.0f});
    backend->playEffect(file("tone.wav"), {.loop = true, .pitch = 0.5f});
    ASSERT_EQ(Mix_Playing(-1), 3);
    std::vector<Uint32> lengths;
    // Relies on the three effects having taken channels 0, 1 and 2 in the order they were started.
    // alen is the chunk's length in bytes.
    for (int channel = 0; channel < 3; ++channel) lengths.push_back(Mix_GetChunk(channel)->alen);
    // Reading twice as fast needs half the data, and half as fast needs double. The 8 bytes of
    // slack absorb rounding to whole frames.
    EXPECT_NEAR(lengths[1], lengths[0] / 2.0, 8.0);
    EXPECT_NEAR(lengths[2], lengths[0] * 2.0, 8.0);
    // The one unload, by file, has to end all three channels, including those playing resampled
    // copies.
    backend->unloadEffect(file("tone.wav"));
    EXPECT_EQ(Mix_Playing(-1), 0) << "unloading stops the effect and its pitched copies";
}

TEST_F(SdlMixer, MusicPlaysPausesResumesAndStopsWithRelease) {
    backend->preloadMusic(file("tone.wav"));
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->playMusic(file("tone.wav"), true);
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->pauseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->stopMusic(true);
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->playMusic(file("tone.wav"), false);
    EXPECT_TRUE(backend->isMusicPlaying()) << "a released track loads again";
}

TEST_F(SdlMixer, MissingOrUndecodableFilesStartNothing) {
    EXPECT_EQ(backend->playEffect({"gone.wav", ""}, {}), 0u);
    EXPECT_EQ(backend->playEffect(file("noise.ogg"), {}), 0u);
    // The pitched path needs decoded samples to resample, so it has to give up with id 0 as the
    // plain one does.
    EXPECT_EQ(backend->playEffect(file("noise.ogg"), {.pitch = 2.0f}), 0u);
    backend->playMusic({"gone.ogg", ""}, true);
    backend->playMusic(file("noise.ogg"), true);
    EXPECT_FALSE(backend->isMusicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixer, OneDeviceAtATimeAndShutdownFreesIt) {
    std::string error;
    // The fixture's backend still holds the device, so a second open returns null and fills in the
    // error.
    EXPECT_EQ(SdlMixerBackend::open(&error), nullptr);
    EXPECT_FALSE(error.empty());
    backend->playMusic(file("tone.wav"), true);
    backend->shutdown();
    EXPECT_FALSE(backend->isMusicPlaying());
    EXPECT_EQ(backend->playEffect(file("tone.wav"), {}), 0u) << "a shut-down backend plays nothing";
    // The old backend object still exists here, so it is shutdown() and not destruction that lets
    // a new one open.
    std::unique_ptr<SdlMixerBackend> again = SdlMixerBackend::open(&error);
    EXPECT_NE(again, nullptr) << error;
}

}  // namespace
}  // namespace eng
