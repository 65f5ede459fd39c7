// RecordingBackend: the silent backend (headless runs, --mute). It plays
// nothing and keeps the requests in order, for tests to read: the latest
// kKeptCalls to kMaxCalls of them, so a long run does not grow without end.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace eng {

struct AudioCall {
    enum class Kind {
        PreloadMusic, PlayMusic, StopMusic, PauseMusic, ResumeMusic, SetMusicVolume,
        PreloadEffect, UnloadEffect, PlayEffect, StopEffect, StopAllEffects, Shutdown,
    };

    Kind kind;
    std::string path;      // asset path; empty for calls without one
    bool found = true;     // the asset existed
    bool loop = false;     // PlayMusic, PlayEffect
    bool release = false;  // StopMusic
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;  // PlayEffect; gain also SetMusicVolume
    EffectId effect = 0;   // PlayEffect (the id returned), StopEffect

    // "playEffect sounds/Jump.ogg loop=0 pitch=1 pan=0 gain=1 id=3": for messages and traces.
    std::string describe() const;
};

const char* audioCallName(AudioCall::Kind kind);

class RecordingBackend : public AudioBackend {
public:
    static constexpr std::size_t kMaxCalls = 65536;
    static constexpr std::size_t kKeptCalls = kMaxCalls / 2;   // kept when the record is full

    // --- the record -----------------------------------------------------------
    const std::vector<AudioCall>& calls() const { return calls_; }
    // Calls no longer in the record (the oldest ones).
    std::size_t droppedCalls() const { return dropped_; }
    // Asset paths of the calls of one kind, in order.
    std::vector<std::string> paths(AudioCall::Kind kind) const;
    void clear() {
        calls_.clear();
        dropped_ = 0;
    }
    // The music a real backend would be playing now ("" when none).
    const std::string& currentMusic() const { return music_; }
    // The music volume a real backend would play at now.
    float musicVolume() const { return musicVolume_; }

    // --- AudioBackend ---------------------------------------------------------
    void preloadMusic(const AudioFile& file) override;
    void playMusic(const AudioFile& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !music_.empty() && !paused_; }
    void setMusicVolume(float volume) override;

    void preloadEffect(const AudioFile& file) override;
    void unloadEffect(const AudioFile& file) override;
    EffectId playEffect(const AudioFile& file, const EffectParams& params) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void shutdown() override;

private:
    AudioCall& add(AudioCall::Kind kind, const AudioFile* file = nullptr);

    std::vector<AudioCall> calls_;
    std::size_t dropped_ = 0;
    std::string music_;
    bool paused_ = false;
    float musicVolume_ = 1.0f;
    EffectId lastEffect_ = 0;
};

}  // namespace eng
