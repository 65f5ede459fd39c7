/*
 * Plays music and effects on the single audio device that SDL_mixer gives a process. open() starts
 * SDL audio, the mixer and the limiter; shutdown(), also run by the destructor, takes them down.
 * Files are loaded on first use into music_ and effects_, where a failed load stays as a null
 * entry and is not tried again. An effect goes from chunk(), which finds or makes the version for
 * its pitch, to a free mixer channel, and its id is noted in channelEffect_ for stopEffect().
 */
#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/MasterLimiter.h"
#include "engine/audio/Resample.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

constexpr int kSampleRateHz = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kMixChannels = 32;     // effects that can sound at once
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4.0f;
constexpr int kPitchSteps = 100;     // pitch is kept in hundredths
constexpr int kFullVolume = MIX_MAX_VOLUME;
constexpr int kFullPan = 255;

bool deviceInUse = false;  // SDL_mixer has one device per process

// Mixer volume for a gain from 0 to 1, with the mix's headroom taken off.
int mixVolume(float gain) { return static_cast<int>(std::lround(gain * MasterLimiter::kMixScale * kFullVolume)); }

// SDL_mixer's last word on every buffer, on the audio thread.
void limitMix(void* limiter, Uint8* stream, int bytes) {
    // The byte count covers both channels: 4096 bytes are 1024 frames of two 2-byte samples. The
    // cast and the divisor hold because open() installs this callback only for 16-bit stereo.
    static_cast<MasterLimiter*>(limiter)->process(reinterpret_cast<std::int16_t*>(stream),
                                                  std::size_t(bytes) / (sizeof(std::int16_t) * kOutputChannels));
}

// Gives the key of a pitch in effects_. 1.004 becomes 100 and so shares the unchanged file, 9 is
// clamped to 400, and NaN or infinity counts as 1. Rounding to hundredths also bounds the number
// of resampled copies per file.
int pitchKey(float pitch) {
    float clamped = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, kLowestPitch, kHighestPitch);
    return static_cast<int>(std::lround(clamped * kPitchSteps));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<SdlMixerBackend> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (deviceInUse) return fail("the audio device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("cannot start SDL audio: ") + SDL_GetError());

    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    // Mix_Init returns the formats that are ready. A lacking one is only a warning, since the
    // others can still play.
    if ((Mix_Init(wanted) & wanted) != wanted)
        ENG_LOG_WARN("SDL_mixer cannot decode every format (ogg, mp3): %s", Mix_GetError());
    if (Mix_OpenAudio(kSampleRateHz, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        // The message is copied before the cleanup calls, which could replace it.
        std::string why = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // Set before the remaining steps, so that from here on destroying the backend closes the
    // device.
    backend->open_ = true;
    deviceInUse = true;
    Mix_AllocateChannels(kMixChannels);
    backend->channelEffect_.assign(kMixChannels, 0);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other settings than those requested, so the real ones are
    // asked for.
    if (Mix_QuerySpec(&frequency, &format, &channels) && format == AUDIO_S16SYS) backend->channels_ = channels;
    else backend->channels_ = 0;  // pitch needs 16-bit samples; play at the file's pitch
    // Full music volume is 64 of the mixer's 128 (1 * 0.5 * 128); the rest is headroom.
    Mix_VolumeMusic(mixVolume(1.0f));
    if (backend->channels_ == kOutputChannels) {
        backend->limiter_ = std::make_unique<MasterLimiter>(frequency, channels);
        // The mixer keeps this raw pointer, so the limiter has to live until shutdown() has
        // removed the callback.
        Mix_SetPostMix(limitMix, backend->limiter_.get());
    } else {
        ENG_LOG_WARN("the audio device is not 16-bit stereo: the mix plays without its limiter");
    }
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() { shutdown(); }

// Returns the cached track or loads it; null when the file is missing, the device is closed or the
// load failed. music_ owns the track and callers only borrow it.
Mix_Music* SdlMixerBackend::music(const AudioFile& file) {
    if (!file.found() || !open_) return nullptr;
    auto found = music_.find(file.fullPath);
    if (found != music_.end()) return found->second;
    Mix_Music* loaded = Mix_LoadMUS(file.fullPath.c_str());
    // A file that does not decode is remembered as such, and said once.
    if (!loaded) ENG_LOG_ERROR("cannot load music %s: %s", file.fullPath.c_str(), Mix_GetError());
    music_[file.fullPath] = loaded;
    return loaded;
}

void SdlMixerBackend::preloadMusic(const AudioFile& file) { music(file); }

void SdlMixerBackend::playMusic(const AudioFile& file, bool loop) {
    Mix_Music* track = music(file);
    if (!track) return;
    // For music the count is the number of plays, so 1 plays once; for Mix_PlayChannel below it is
    // the number of repeats, so 0 plays once.
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
        ENG_LOG_ERROR("cannot play music %s: %s", file.fullPath.c_str(), Mix_GetError());
        return;
    }
    current_ = track;
}

void SdlMixerBackend::stopMusic(bool release) {
    if (!open_) return;
    Mix_HaltMusic();
    if (release && current_) {
        // current_ is only a pointer, so its entry is searched for by value. Erasing the entry
        // makes the next play load the file again instead of using a freed track.
        for (auto it = music_.begin(); it != music_.end(); ++it) {
            if (it->second != current_) continue;
            Mix_FreeMusic(it->second);
            music_.erase(it);
            break;
        }
    }
    current_ = nullptr;
}

void SdlMixerBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

bool SdlMixerBackend::isMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

Mix_Chunk* SdlMixerBackend::chunk(const AudioFile& file, float pitch) {
    if (!file.found() || !open_) return nullptr;
    std::map<int, std::unique_ptr<Effect>>& versions = effects_[file.fullPath];
    // The unchanged file is loaded first whatever the pitch, because every other version is made
    // from it.
    auto original = versions.find(kPitchSteps);
    if (original == versions.end()) {
        auto effect = std::make_unique<Effect>();
        effect->chunk = Mix_LoadWAV(file.fullPath.c_str());
        if (!effect->chunk) ENG_LOG_ERROR("cannot load effect %s: %s", file.fullPath.c_str(), Mix_GetError());
        original = versions.emplace(kPitchSteps, std::move(effect)).first;
    }
    Mix_Chunk* base = original->second->chunk;
    int key = pitchKey(pitch);
    if (!base || key == kPitchSteps || channels_ == 0) return base;

    auto pitched = versions.find(key);
    if (pitched != versions.end()) return pitched->second->chunk;
    // alen is in bytes: 8820 bytes of 16-bit stereo are 8820 / 4 = 2205 frames. With key 200 they
    // are then read at rate 2.
    const std::size_t frames = base->alen / (sizeof(std::int16_t) * channels_);
    std::vector<std::int16_t> samples(frames * channels_);
    std::memcpy(samples.data(), base->abuf, samples.size() * sizeof(std::int16_t));
    std::vector<std::int16_t> resampled =
        resampleFrames(samples.data(), frames, channels_, static_cast<float>(key) / kPitchSteps);
    auto effect = std::make_unique<Effect>();
    effect->samples.resize(resampled.size() * sizeof(std::int16_t));
    std::memcpy(effect->samples.data(), resampled.data(), effect->samples.size());
    // Mix_QuickLoad_RAW does not copy: the chunk points into effect->samples, which must keep its
    // size and outlive the chunk. Moving the unique_ptr into the map leaves those bytes in place.
    effect->chunk = Mix_QuickLoad_RAW(effect->samples.data(), static_cast<Uint32>(effect->samples.size()));
    return versions.emplace(key, std::move(effect)).first->second->chunk;
}

void SdlMixerBackend::preloadEffect(const AudioFile& file) { chunk(file, 1.0f); }

void SdlMixerBackend::haltChannelsPlaying(const Mix_Chunk* sound) {
    // A channel still reports its last chunk after the sound has ended, so Mix_Playing is asked as
    // well.
    for (int channel = 0; channel < kMixChannels; ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound) Mix_HaltChannel(channel);
}

void SdlMixerBackend::unloadEffect(const AudioFile& file) {
    auto found = effects_.find(file.fullPath);
    if (found == effects_.end()) return;
    for (auto& [key, effect] : found->second) {
        if (!effect->chunk) continue;
        // Every pitch version is silenced and freed before the erase below destroys the bytes that
        // resampled chunks point into.
        haltChannelsPlaying(effect->chunk);
        Mix_FreeChunk(effect->chunk);
    }
    effects_.erase(found);
}

EffectId SdlMixerBackend::playEffect(const AudioFile& file, const EffectParams& params) {
    Mix_Chunk* sound = chunk(file, params.pitch);
    if (!sound) return 0;
    // -1 searches all channels. When all 32 are busy the new effect is dropped and the older ones
    // play on.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        ENG_LOG_DEBUG("no free channel for %s", file.assetPath.c_str());
        return 0;
    }
    // Volume and pan are set before the sound starts, so its first samples have them.
    float gain = std::clamp(std::isfinite(params.gain) ? params.gain : 1.0f, 0.0f, 1.0f);
    float pan = std::clamp(std::isfinite(params.pan) ? params.pan : 0.0f, -1.0f, 1.0f);
    Mix_Volume(channel, mixVolume(gain));
    // Only the side away from the sound is turned down: pan 0 gives 255 and 255, pan 0.5 gives 128
    // and 255, pan -1 gives 255 and 0.
    auto left = static_cast<Uint8>(std::lround(kFullPan * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(kFullPan * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, sound, params.loop ? -1 : 0) < 0) {
        ENG_LOG_ERROR("cannot play effect %s: %s", file.fullPath.c_str(), Mix_GetError());
        return 0;
    }
    // This replaces the id of the channel's previous effect, so an old id cannot stop the new
    // sound.
    channelEffect_[channel] = ++lastEffect_;
    return lastEffect_;
}

void SdlMixerBackend::stopEffect(EffectId id) {
    // Id 0 is refused because it marks channels with no effect noted.
    if (!open_ || id == 0) return;
    for (int channel = 0; channel < kMixChannels; ++channel) {
        if (channelEffect_[channel] != id) continue;
        if (Mix_Playing(channel)) Mix_HaltChannel(channel);
        channelEffect_[channel] = 0;
    }
}

void SdlMixerBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

// The order matters: sounds stop before their data is freed, the data is freed while the mixer is
// still open, and the limiter goes only after its callback is removed and the device closed. A
// second call returns at once.
void SdlMixerBackend::shutdown() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, track] : music_)
        if (track) Mix_FreeMusic(track);
    music_.clear();
    current_ = nullptr;
    for (auto& [path, versions] : effects_)
        for (auto& [key, effect] : versions)
            if (effect->chunk) Mix_FreeChunk(effect->chunk);
    effects_.clear();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    limiter_.reset();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    deviceInUse = false;
}

}  // namespace eng
