/*
 * Front for all game sound: each call is forwarded to the one backend held in backend_, which is
 * replaced whole when output switches between SDL_mixer and the silent recorder. Calls that name a
 * sound first pass through find, which turns the asset path into a file and remembers the answer.
 * The two volumes live here rather than in the backend, so they outlast a switch: music volume is
 * handed on to the backend, effect volume is multiplied into each effect as it starts.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// NaN and both infinities give full volume; otherwise 1.7 becomes 1 and -0.2 becomes 0. NaN must
// not get through, since it would never equal the stored volume in setMusicVolume.
float clampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

// Starting with a recorder keeps backend_ non-null, which every forwarding call relies on.
AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingBackend>()) {}

bool AudioEngine::useSdlMixer() {
    // SDL_mixer allows one device per process: give up ours before opening anew.
    if (dynamic_cast<SdlMixerBackend*>(backend_.get())) backend_->shutdown();
    std::string error;
    std::unique_ptr<SdlMixerBackend> sdl = SdlMixerBackend::open(&error);
    if (!sdl) {
        ENG_LOG_ERROR("no sound: %s", error.c_str());
        useSilentBackend();
        return false;
    }
    // An SDL backend already shut down above is shut down again in here, so its shutdown must bear
    // a second call.
    setBackend(std::move(sdl));
    return true;
}

void AudioEngine::useSilentBackend() { setBackend(std::make_unique<RecordingBackend>()); }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingBackend>();
    backend_->shutdown();
    backend_ = std::move(backend);
    // A new backend starts at full volume: only a turned-down one is told.
    if (musicVolume_ != 1.0f) backend_->setMusicVolume(musicVolume_);
}

RecordingBackend* AudioEngine::recording() { return dynamic_cast<RecordingBackend*>(backend_.get()); }

// Misses are cached too, so a file added later stays missing until the asset root or language
// folder changes and empties the cache. Each missing path is logged once, even across such
// changes.
AudioFile AudioEngine::find(std::string_view path) {
    const FileSystem& files = FileSystem::instance();
    if (files.assetRoot() != resolvedRoot_ || files.languageFolder() != resolvedLanguage_) {
        resolved_.clear();
        resolvedRoot_ = files.assetRoot();
        resolvedLanguage_ = files.languageFolder();
    }
    if (auto known = resolved_.find(path); known != resolved_.end()) return known->second;
    AudioFile file{std::string(path), files.resolveAsset(path).value_or(std::string())};
    if (!file.found() && reportedMissing_.insert(file.assetPath).second)
        ENG_LOG_ERROR("sound %s not found in %s", file.assetPath.c_str(), files.assetRoot().c_str());
    resolved_.emplace(file.assetPath, file);
    return file;
}

void AudioEngine::preloadMusic(std::string_view path) { backend_->preloadMusic(find(path)); }

void AudioEngine::playMusic(std::string_view path, bool loop) { backend_->playMusic(find(path), loop); }

void AudioEngine::stopMusic(bool releaseData) { backend_->stopMusic(releaseData); }

void AudioEngine::pauseMusic() { backend_->pauseMusic(); }

void AudioEngine::resumeMusic() { backend_->resumeMusic(); }

bool AudioEngine::isMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setMusicVolume(float volume) {
    volume = clampVolume(volume);
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    backend_->setMusicVolume(volume);
}

// Effects already playing keep their gain; only later playEffect calls use the new value.
void AudioEngine::setEffectVolume(float volume) { effectVolume_ = clampVolume(volume); }

void AudioEngine::preloadEffect(std::string_view path) { backend_->preloadEffect(find(path)); }

void AudioEngine::unloadEffect(std::string_view path) { backend_->unloadEffect(find(path)); }

EffectId AudioEngine::playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) {
    // A gain of 0.5 at effect volume 0.5 plays at 0.25.
    return backend_->playEffect(find(path), EffectParams{loop, pitch, pan, gain * effectVolume_});
}

void AudioEngine::stopEffect(EffectId id) { backend_->stopEffect(id); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::shutdown() {
    backend_->shutdown();
    // A recorder keeps its record (shutdown included) for the test reading it.
    if (!recording()) backend_ = std::make_unique<RecordingBackend>();
}

}  // namespace eng
