/*
 * Turns the catalogue's recipes into engine animations and hands out actions that play them.
 * initAnimationMap() fills the engine's cache under each id written in decimal, and the lookups
 * rebuild that same text, so they find nothing until it has run. prefetchPictures() is an optional
 * earlier step that names the same pictures to the texture cache in advance.
 */
#include "game/level/AnimationManager.h"

#include <algorithm>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "game/level/AnimationCatalogue.h"

AnimationManager* AnimationManager::_instance = nullptr;

AnimationManager* AnimationManager::getInstance() {
    if (!_instance) _instance = new AnimationManager();  // lives for the whole process
    return _instance;
}

const std::vector<std::string>& AnimationManager::preloadedMusic() {
    // Built on the first call and kept from then on, so the returned reference stays valid for
    // callers to hold.
    static const std::vector<std::string> music = {
        "sounds/levelstyle1.ogg", "sounds/levelstyle2.ogg", "sounds/levelstyle3.mp3",
        "sounds/levelstyle4.ogg", "sounds/menu.mp3",        "sounds/bossbg.ogg",
    };
    return music;
}

const std::vector<std::string>& AnimationManager::preloadedEffects() {
    static const std::vector<std::string> effects = {
        "sounds/blockUnSui.ogg",    "sounds/bossdie.wav",      "sounds/changebody.mp3",
        "sounds/changesmall.wav",   "sounds/coin_colect.mp3",  "sounds/enemydie_bullet.ogg",
        "sounds/enemydie_leg.ogg",  "sounds/Jump.ogg",         "sounds/blockSui.ogg",
        "sounds/lifeadd.mp3",       "sounds/Jump.ogg",         "sounds/light.mp3",
        "sounds/lightning.mp3",     "sounds/lose.mp3",         "sounds/mushroomcome.ogg",
        "sounds/shoot.mp3",         "sounds/win.mp3",
    };
    return effects;
}

void AnimationManager::initAnimationMap() {
    preLoadEffectAndMusic();
    for (int id = 0; id < kAnimationTypeCount; ++id) {
        // AnimationType values serve directly as catalogue ids, so the loop can cast its counter.
        // Id 7 is cached as "7", the text getAnimation() and createAnimate() look for.
        eng::Animation* animation = createAnimationByAnimationType(AnimationType(id));
        eng::AnimationCache::instance().addAnimation(animation, std::to_string(id));
    }
}

void AnimationManager::prefetchPictures() {
    std::vector<std::string> pictures;
    // Many frames can be cut from one picture, so each path is listed once, in the order it is
    // first met.
    for (int id = 0; id < kAnimationTypeCount; ++id)
        if (auto recipe = animationRecipe(id))
            for (const AnimationFrameCut& cut : recipe->frames)
                if (std::find(pictures.begin(), pictures.end(), cut.picture) == pictures.end())
                    pictures.push_back(cut.picture);
    eng::TextureCache::instance().prefetch(pictures);
}

void AnimationManager::preLoadEffectAndMusic() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    for (const std::string& music : preloadedMusic()) audio.preloadMusic(music);
    for (const std::string& effect : preloadedEffects()) audio.preloadEffect(effect);
}

eng::Animation* AnimationManager::createAnimationByAnimationType(AnimationType type) {
    auto recipe = animationRecipe(type);
    // Tested before anything is created, so an unknown id leaves no empty animation behind.
    if (!recipe) return nullptr;
    eng::Animation* animation = eng::Animation::create();
    for (const AnimationFrameCut& cut : recipe->frames) {
        // A missing picture still yields its frames; they draw nothing.
        eng::Texture* texture = eng::TextureCache::instance().addImage(cut.picture);
        animation->addSpriteFrame(eng::SpriteFrame::create(texture, cut.rect));
    }
    animation->setDelayPerUnit(recipe->delayPerFrame);
    // One pass per action: a caller that wants the animation to go on must repeat the action
    // itself.
    animation->setLoops(1);
    return animation;
}

eng::Animation* AnimationManager::getAnimation(AnimationType type) {
    return eng::AnimationCache::instance().getAnimation(std::to_string(int(type)));
}

eng::FiniteTimeAction* AnimationManager::createAnimate(AnimationType type) {
    // The temporary string lives until the full expression ends, so the pointer stays valid
    // throughout the call.
    return createAnimate(std::to_string(int(type)).c_str());
}

eng::FiniteTimeAction* AnimationManager::createAnimate(const char* name) {
    eng::Animation* animation = eng::AnimationCache::instance().getAnimation(name);
    // The cached animation is shared by the actions made from it, so changing its delay or frames
    // through one user would reach the others.
    return animation ? eng::Animate::create(animation) : nullptr;
}
