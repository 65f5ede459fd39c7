// AudioEngine: the game's one way to play music and sound effects.
//
// Sounds are named by asset path ("sounds/Jump.ogg") and found through
// FileSystem once per asset root and language folder (a sound played every
// few frames must not touch the file system each time); a missing file is
// logged once and otherwise ignored. Requests go to a backend: SDL_mixer
// when a device is wanted and opens, else the silent recording backend
// (headless runs, --mute, tests), which is also the default.
//
// Two volumes, 0 silent to 1 full, stand above every sound (the player's
// settings): the music volume, which the backend applies to the music at
// once, and the effect volume, which scales the gain of each effect started.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingBackend.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace eng {

class AudioEngine {
public:
    static AudioEngine& instance();

    // --- backends ---------------------------------------------------------------
    // Opens SDL_mixer; when that fails, says why and stays silent. True when SDL plays.
    bool useSdlMixer();
    // Switches to a fresh recording backend (the previous backend is shut down).
    void useSilentBackend();
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The record, while the silent backend is in use; else nullptr.
    RecordingBackend* recording();

    // --- music --------------------------------------------------------------------
    void preloadMusic(std::string_view path);
    void playMusic(std::string_view path, bool loop = true);
    // `releaseData` also frees the loaded track.
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    // Clamped to 0..1; kept across backend changes.
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    // --- effects ------------------------------------------------------------------
    void preloadEffect(std::string_view path);
    void unloadEffect(std::string_view path);
    // pitch: playback rate (1 as recorded); pan: -1 left to 1 right; gain: 0 to 1.
    // Returns the id for stopEffect, or 0 when nothing started.
    EffectId playEffect(std::string_view path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(EffectId id);
    void stopAllEffects();
    // Clamped to 0..1; applies to the effects started from now on.
    void setEffectVolume(float volume);
    float effectVolume() const { return effectVolume_; }

    // Stops everything and frees the device; later requests go to the silent backend.
    // Call it before SDL_Quit (the device belongs to SDL).
    void shutdown();

private:
    AudioEngine();
    AudioFile find(std::string_view path);

    std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> reportedMissing_;
    // What each asset path resolved to (found or not) under resolvedRoot_
    // and its language folder.
    std::map<std::string, AudioFile, std::less<>> resolved_;
    std::string resolvedRoot_, resolvedLanguage_;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
};

}  // namespace eng
