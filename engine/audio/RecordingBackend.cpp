/*
 * Turns each audio request into an AudioCall through add(), which also keeps the record bounded.
 * Beside the record it tracks music_ and paused_, from which isMusicPlaying() and currentMusic()
 * answer as if the music were audible. Only found() decides whether a play request changes that
 * state or gets an id.
 */
#include "engine/audio/RecordingBackend.h"

#include <cstdio>

namespace eng {

const char* audioCallName(AudioCall::Kind kind) {
    // There is no default case, so a value outside the listed kinds ends at the "?" below.
    switch (kind) {
        case AudioCall::Kind::PreloadMusic: return "preloadMusic";
        case AudioCall::Kind::PlayMusic: return "playMusic";
        case AudioCall::Kind::StopMusic: return "stopMusic";
        case AudioCall::Kind::PauseMusic: return "pauseMusic";
        case AudioCall::Kind::ResumeMusic: return "resumeMusic";
        case AudioCall::Kind::SetMusicVolume: return "setMusicVolume";
        case AudioCall::Kind::PreloadEffect: return "preloadEffect";
        case AudioCall::Kind::UnloadEffect: return "unloadEffect";
        case AudioCall::Kind::PlayEffect: return "playEffect";
        case AudioCall::Kind::StopEffect: return "stopEffect";
        case AudioCall::Kind::StopAllEffects: return "stopAllEffects";
        case AudioCall::Kind::Shutdown: return "shutdown";
    }
    return "?";
}

std::string AudioCall::describe() const {
    std::string text = audioCallName(kind);
    // A missing track asked to loop reads "playMusic a.ogg (missing) loop=1"; calls without an
    // asset have an empty path and skip this part.
    if (!path.empty()) text += " " + path + (found ? "" : " (missing)");
    char details[128] = "";
    switch (kind) {
        case Kind::PlayMusic: std::snprintf(details, sizeof details, " loop=%d", loop); break;
        case Kind::StopMusic: std::snprintf(details, sizeof details, " release=%d", release); break;
        case Kind::SetMusicVolume: std::snprintf(details, sizeof details, " gain=%g", gain); break;
        case Kind::PlayEffect:
            std::snprintf(details, sizeof details, " loop=%d pitch=%g pan=%g gain=%g id=%u", loop, pitch, pan, gain,
                          effect);
            break;
        case Kind::StopEffect: std::snprintf(details, sizeof details, " id=%u", effect); break;
        default: break;
    }
    return text + details;
}

std::vector<std::string> RecordingBackend::paths(AudioCall::Kind kind) const {
    std::vector<std::string> result;
    for (const AudioCall& call : calls_)
        if (call.kind == kind) result.push_back(call.path);
    return result;
}

// The returned reference lets the caller fill in further fields. It is good only until the next
// add(), which may move or erase elements.
AudioCall& RecordingBackend::add(AudioCall::Kind kind, const AudioFile* file) {
    if (calls_.size() >= kMaxCalls) {
        // Dropping half at once keeps the shift of the whole vector rare: at 65536 calls the
        // oldest 32768 go, and the new call becomes number 32769.
        const std::size_t oldest = calls_.size() - kKeptCalls;
        calls_.erase(calls_.begin(), calls_.begin() + long(oldest));
        dropped_ += oldest;
    }
    AudioCall& call = calls_.emplace_back(AudioCall{kind, file ? file->assetPath : std::string()});
    if (file) call.found = file->found();
    return call;
}

void RecordingBackend::preloadMusic(const AudioFile& file) { add(AudioCall::Kind::PreloadMusic, &file); }

void RecordingBackend::playMusic(const AudioFile& file, bool loop) {
    add(AudioCall::Kind::PlayMusic, &file).loop = loop;
    // A missing file is recorded, but the music already current stays current, as in the SDL
    // backend.
    if (!file.found()) return;
    music_ = file.assetPath;
    paused_ = false;
}

void RecordingBackend::stopMusic(bool release) {
    add(AudioCall::Kind::StopMusic).release = release;
    music_.clear();
    paused_ = false;
}

void RecordingBackend::pauseMusic() {
    add(AudioCall::Kind::PauseMusic);
    if (!music_.empty()) paused_ = true;
}

void RecordingBackend::resumeMusic() {
    add(AudioCall::Kind::ResumeMusic);
    paused_ = false;
}

void RecordingBackend::setMusicVolume(float volume) {
    add(AudioCall::Kind::SetMusicVolume).gain = volume;
    musicVolume_ = volume;
}

void RecordingBackend::preloadEffect(const AudioFile& file) { add(AudioCall::Kind::PreloadEffect, &file); }

void RecordingBackend::unloadEffect(const AudioFile& file) { add(AudioCall::Kind::UnloadEffect, &file); }

EffectId RecordingBackend::playEffect(const AudioFile& file, const EffectParams& params) {
    AudioCall& call = add(AudioCall::Kind::PlayEffect, &file);
    call.loop = params.loop;
    call.pitch = params.pitch;
    call.pan = params.pan;
    call.gain = params.gain;
    // Ids start at 1 and are used up only by files that were found; otherwise effect keeps its
    // default 0, meaning nothing started.
    if (file.found()) call.effect = ++lastEffect_;
    return call.effect;
}

void RecordingBackend::stopEffect(EffectId id) { add(AudioCall::Kind::StopEffect).effect = id; }

void RecordingBackend::stopAllEffects() { add(AudioCall::Kind::StopAllEffects); }

// lastEffect_ is kept, so effects started after a shutdown do not repeat earlier ids.
void RecordingBackend::shutdown() {
    add(AudioCall::Kind::Shutdown);
    music_.clear();
    paused_ = false;
}

}  // namespace eng
