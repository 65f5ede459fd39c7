/*
 * Exercises the shared AudioEngine through the recording backend, which logs each request as an
 * AudioCall instead of sounding it, so the tests can compare requests, returned ids and music
 * state. The fixture writes two real tone files into a temporary asset root and selects the silent
 * backend before each test. The tests then call the engine and read the log back through
 * recording(). The last test moves to SDL_mixer, where recording() is null, and back again by
 * shutdown.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/platform/FileSystem.h"
#include "tests/engine/audio/WavFile.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace eng {
namespace {

// The engine and the FileSystem are singletons that outlive a test, so SetUp points both at known
// state: this test's own asset folder and an empty recording. The exact call lists and counts
// below depend on that empty start.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets / "sounds");
        testing::writeToneWav(assets / "sounds/menu.wav");
        testing::writeToneWav(assets / "sounds/Jump.wav");
        FileSystem::instance().setAssetRoot(assets.path());
        audio.useSilentBackend();
    }
    // Runs even when an ASSERT ends a test early, so a test stopped while SDL_mixer is open does
    // not leave the device to the next one.
    void TearDown() override { audio.useSilentBackend(); }

    // Turns the log into text lines for comparison. It dereferences recording() unchecked, so call
    // it only while the recording backend is active.
    std::vector<std::string> record() const {
        std::vector<std::string> lines;
        for (const AudioCall& call : audio.recording()->calls()) lines.push_back(call.describe());
        return lines;
    }

    testing::TempDir assets;
    AudioEngine& audio = AudioEngine::instance();
};

TEST_F(SilentAudio, RecordsEveryRequestInOrderWithItsArguments) {
    audio.preloadMusic("sounds/menu.wav");
    audio.playMusic("sounds/menu.wav");
    // Ids are kept from the calls and spliced into the expected text, so the test demands
    // distinct, nonzero ids but no particular numbers.
    EffectId jump = audio.playEffect("sounds/Jump.wav");
    EffectId shaped = audio.playEffect("sounds/Jump.wav", true, 1.5f, -0.5f, 0.25f);
    audio.stopEffect(jump);
    audio.stopAllEffects();
    audio.stopMusic(true);
    audio.shutdown();

    EXPECT_NE(jump, 0u);
    EXPECT_NE(shaped, jump);
    const std::vector<std::string> expected = {
        "preloadMusic sounds/menu.wav",
        "playMusic sounds/menu.wav loop=1",
        "playEffect sounds/Jump.wav loop=0 pitch=1 pan=0 gain=1 id=" + std::to_string(jump),
        "playEffect sounds/Jump.wav loop=1 pitch=1.5 pan=-0.5 gain=0.25 id=" + std::to_string(shaped),
        "stopEffect id=" + std::to_string(jump),
        "stopAllEffects",
        "stopMusic release=1",
        "shutdown",
    };
    // The log is read after shutdown(), so it has to survive that call and hold it as its last
    // entry.
    EXPECT_EQ(record(), expected);
    EXPECT_EQ(audio.recording()->paths(AudioCall::Kind::PlayEffect),
              (std::vector<std::string>{"sounds/Jump.wav", "sounds/Jump.wav"}));
}

TEST_F(SilentAudio, ALongRunKeepsOnlyTheLatestRequests) {
    // Three times the cap forces old entries out. Even i resumes and odd i pauses; with no music
    // started these calls change nothing, yet each still counts as a request.
    const std::size_t many = 3 * RecordingBackend::kMaxCalls;
    for (std::size_t i = 0; i < many; ++i) i % 2 ? audio.pauseMusic() : audio.resumeMusic();
    audio.stopAllEffects();
    const RecordingBackend& recording = *audio.recording();
    EXPECT_LE(recording.calls().size(), RecordingBackend::kMaxCalls);
    EXPECT_GE(recording.calls().size(), RecordingBackend::kKeptCalls);
    // Kept plus dropped must equal everything asked for: the loop's calls and the one
    // stopAllEffects after it.
    EXPECT_EQ(recording.calls().size() + recording.droppedCalls(), many + 1);
    EXPECT_EQ(recording.calls().back().kind, AudioCall::Kind::StopAllEffects) << "the latest is kept";
}

TEST_F(SilentAudio, MusicStateFollowsPlayPauseResumeAndStop) {
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "resuming with nothing paused starts nothing";
    audio.playMusic("sounds/menu.wav", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.recording()->currentMusic(), "sounds/menu.wav");
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    // Requested while menu.wav is playing, so a failed lookup must leave the current track in
    // place instead of clearing it.
    audio.playMusic("sounds/missing.ogg");
    EXPECT_EQ(audio.recording()->currentMusic(), "sounds/menu.wav") << "a missing track changes nothing";
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SilentAudio, AMissingSoundIsRecordedStartsNothingAndIsLoggedOnce) {
    ::testing::internal::CaptureStderr();
    EffectId first = audio.playEffect("sounds/none.ogg");
    EffectId second = audio.playEffect("sounds/none.ogg");
    // A path that climbs out of the asset root is treated like a missing sound: recorded as the
    // third call and named in the log.
    audio.playEffect("../outside.wav");
    std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 0u);
    ASSERT_EQ(audio.recording()->calls().size(), 3u);
    EXPECT_FALSE(audio.recording()->calls()[0].found);
    EXPECT_EQ(record()[0], "playEffect sounds/none.ogg (missing) loop=0 pitch=1 pan=0 gain=1 id=0");
    std::size_t mentions = 0;
    // Counts the name's occurrences, restarting one character past each hit. Two plays of the same
    // missing file must yield one mention.
    for (std::size_t at = log.find("sounds/none.ogg"); at != std::string::npos; at = log.find("sounds/none.ogg", at + 1))
        ++mentions;
    EXPECT_EQ(mentions, 1u) << log;
    EXPECT_NE(log.find("../outside.wav"), std::string::npos) << log;
}

// A sound is looked up once per asset root and language folder: later plays
// do not ask the file system again (a file gone meanwhile still plays as
// found), and another root or language is searched afresh.
TEST_F(SilentAudio, ASoundIsResolvedOncePerAssetRootAndLanguage) {
    audio.playEffect("sounds/Jump.wav");
    std::filesystem::remove(assets / "sounds/Jump.wav");
    audio.playEffect("sounds/Jump.wav");
    testing::TempDir other;
    FileSystem::instance().setAssetRoot(other.path());
    audio.playEffect("sounds/Jump.wav");
    FileSystem::instance().setAssetRoot(assets.path());
    std::filesystem::create_directories(assets / "zh/sounds");
    testing::writeToneWav(assets / "zh/sounds/Jump.wav");
    audio.playEffect("sounds/Jump.wav");  // the cache of the root was dropped: missing now
    // The copy in assets/sounds was deleted above, so only the zh folder can supply this sound.
    FileSystem::instance().setLanguageFolder("zh");
    audio.playEffect("sounds/Jump.wav");
    FileSystem::instance().setLanguageFolder("");

    std::vector<bool> found;
    for (const AudioCall& call : audio.recording()->calls()) found.push_back(call.found);
    // In order: file present; file deleted but the lookup remembered; empty second root; first
    // root again, searched afresh with only the zh copy there; zh folder selected.
    EXPECT_EQ(found, (std::vector<bool>{true, true, false, false, true}));
}

TEST_F(SilentAudio, UsesSdlMixerWhenADeviceOpensAndStaysSilentWhenNone) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // A driver that cannot open leaves the engine on a recording backend, and the first effect
    // there gets id 1.
    EXPECT_FALSE(audio.useSdlMixer());
    ASSERT_NE(audio.recording(), nullptr);
    EXPECT_EQ(audio.playEffect("sounds/Jump.wav"), 1u);

    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL's dummy driver opens without sound hardware, so this half also runs on machines that
    // have none. It is an ASSERT because the rest needs the mixer.
    ASSERT_TRUE(audio.useSdlMixer());
    EXPECT_EQ(audio.recording(), nullptr);
    audio.playMusic("sounds/menu.wav");
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_NE(audio.playEffect("sounds/Jump.wav"), 0u);
    EXPECT_TRUE(audio.useSdlMixer()) << "reopening gives up the old device first";
    // Shutting down the mixer puts a recording backend back, with no music carried over.
    audio.shutdown();
    ASSERT_NE(audio.recording(), nullptr);
    EXPECT_FALSE(audio.isMusicPlaying());
}

}  // namespace
}  // namespace eng
