// SdlMixerBackend: plays music (ogg, mp3, wav) and effects through SDL_mixer.
//
// Pitch is made by resampling a copy of the effect (kept per pitch), so a
// pitched effect is also shorter or longer. Gain above 1 plays at full volume.
// The mix has headroom and a limiter on its output (MasterLimiter), so music
// and any number of effects together never reach full scale.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class MasterLimiter;

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr with the reason in `error` when there is none.
    static std::unique_ptr<SdlMixerBackend> open(std::string* error = nullptr);
    ~SdlMixerBackend() override;

    void preloadMusic(const AudioFile& file) override;
    void playMusic(const AudioFile& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const AudioFile& file) override;
    void unloadEffect(const AudioFile& file) override;
    EffectId playEffect(const AudioFile& file, const EffectParams& params) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void shutdown() override;

private:
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> samples;  // owned bytes of a resampled copy
    };

    SdlMixerBackend() = default;
    Mix_Music* music(const AudioFile& file);
    Mix_Chunk* chunk(const AudioFile& file, float pitch);
    void haltChannelsPlaying(const Mix_Chunk* chunk);

    bool open_ = false;
    float musicVolume_ = 1.0f;
    int channels_ = 2;  // per frame, of the device format
    std::map<std::string, Mix_Music*> music_;
    Mix_Music* current_ = nullptr;
    // By full path, then by pitch in hundredths (100 is the file as it is).
    std::map<std::string, std::map<int, std::unique_ptr<Effect>>> effects_;
    std::vector<EffectId> channelEffect_;  // what each mixer channel last started
    EffectId lastEffect_ = 0;
    std::unique_ptr<MasterLimiter> limiter_;  // while the device is open
};

}  // namespace eng
