// AudioBackend: what plays music and effects for the AudioEngine. One backend
// plays through SDL_mixer; the silent one records every request for tests.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// 0 means "no effect" (nothing was started).
using EffectId = std::uint32_t;

// A sound named by its asset path, with the file it resolved to ("" when the
// asset is missing: backends that play ignore it, the recorder notes it).
struct AudioFile {
    std::string assetPath;
    std::string fullPath;

    bool found() const { return !fullPath.empty(); }
};

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;  // playback rate: 2 is an octave up
    float pan = 0.0f;    // -1 left, 0 centre, 1 right
    float gain = 1.0f;   // 0 silent to 1 full
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // --- music: one track at a time ------------------------------------------
    virtual void preloadMusic(const AudioFile& file) = 0;
    // Replaces whatever music plays.
    virtual void playMusic(const AudioFile& file, bool loop) = 0;
    // `release` also frees the loaded track.
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music plays and is not paused.
    virtual bool isMusicPlaying() const = 0;
    // The music's volume, 0 silent to 1 full; it holds for every later track too.
    virtual void setMusicVolume(float volume) = 0;

    // --- effects: many at once ----------------------------------------------
    virtual void preloadEffect(const AudioFile& file) = 0;
    virtual void unloadEffect(const AudioFile& file) = 0;
    virtual EffectId playEffect(const AudioFile& file, const EffectParams& params) = 0;
    // Stopping an effect that already ended does nothing.
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;

    // Stops everything and frees every loaded sound and the device.
    virtual void shutdown() = 0;
};

}  // namespace eng
