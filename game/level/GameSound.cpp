/*
 * Forwards the game's sound requests to the shared AudioEngine and keeps no state; playGameMusic
 * stops the music before each new track, even for the same path.
 */
#include "game/level/GameSound.h"

#include "engine/audio/AudioEngine.h"

namespace {
constexpr float kEffectPitch = 1.0f, kEffectPan = 0.0f, kEffectGain = 1.0f;
}

void playGameEffect(const char* path) {
    eng::AudioEngine::instance().playEffect(path, false, kEffectPitch, kEffectPan, kEffectGain);
}

void playGameMusic(const char* path) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopMusic(true);
    audio.playMusic(path, true);
}

void stopGameMusic() { eng::AudioEngine::instance().stopMusic(true); }
