// AnimationManager: builds every frame animation of the game once at launch,
// keeps them in the engine's animation cache under their id in decimal, and
// preloads the music and sound effects. Holds no data of its own.
#pragma once

#include <string>
#include <vector>

#include "game/level/AnimationType.h"

namespace eng {
class Animation;
class FiniteTimeAction;
}  // namespace eng

class AnimationManager {
public:
    static AnimationManager* getInstance();

    // The launch step: preloads the sounds, then builds and caches ids 0 to 64.
    void initAnimationMap();
    // Starts decoding the catalogue's pictures on the loader thread, for an
    // initAnimationMap() a few frames later.
    void prefetchPictures();
    void preLoadEffectAndMusic();

    // A new animation of one id (nullptr above 64); not cached.
    eng::Animation* createAnimationByAnimationType(AnimationType type);
    // The cached animation of an id, or nullptr.
    eng::Animation* getAnimation(AnimationType type);
    // A frame-animation action over the cached animation, or nullptr when it
    // is not cached. The action is new: callers run one per sprite.
    eng::FiniteTimeAction* createAnimate(AnimationType type);
    eng::FiniteTimeAction* createAnimate(const char* name);

    // What preLoadEffectAndMusic() preloads, in its order.
    static const std::vector<std::string>& preloadedMusic();
    static const std::vector<std::string>& preloadedEffects();

private:
    AnimationManager() = default;
    static AnimationManager* _instance;
};
