#include "game/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/MenuFocus.h"
#include "game/app/Settings.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/Life.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;  // seconds
// A menu first: the animations and sounds load at the second tick, after
// the first frame is drawn (the menus use neither; no level is reached by then).
constexpr float kCatalogueDelay = float(2 * kFrameInterval);  // seconds

}  // namespace

AppDelegate::AppDelegate(SceneFactory firstScene, bool firstSceneIsMenu)
    : firstScene_(std::move(firstScene)), firstSceneIsMenu_(firstSceneIsMenu) {
    ENG_LOG_DEBUG("flagrun: application created");
}

AppDelegate::~AppDelegate() { eng::AudioEngine::instance().shutdown(); }

bool AppDelegate::didFinishLaunching() {
    // The engine opened the view (800 x 480 design, fixed height) before calling us.
    eng::Director& director = eng::Director::instance();
    director.setAnimationInterval(kFrameInterval);
    if (firstSceneIsMenu_) {
        // Decoded on the loader thread while the title shows its first frames.
        AnimationManager::getInstance()->prefetchPictures();
        director.scheduler().schedule(
            nullptr, "catalogue", [](float) { AnimationManager::getInstance()->initAnimationMap(); }, 0, 0,
            kCatalogueDelay, false);
    } else {
        AnimationManager::getInstance()->initAnimationMap();
    }
    settings::load();
    // Back in the menus is what the bindings call "back", as in the levels.
    eng::MenuFocus::setBackKeyTest(
        [](eng::KeyCode key, int padButton) { return settings::actionOf(key, padButton) == "back"; });
    // The lives earned while the app was closed are credited (and stored) now.
    Life::getLife();
    eng::Scene* scene = firstScene_ ? firstScene_() : nullptr;
    if (!scene) {
        ENG_LOG_ERROR("flagrun: the first scene could not be built");
        return false;
    }
    director.runWithScene(scene);
    return true;
}

void AppDelegate::didEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::AudioEngine::instance().pauseMusic();
    Life::enterBackground();
    CCGameLayer* level = CCGameLayer::getLayerInstance();
    if (level && level->isRunning()) {
        level->saveCoinCount();
        level->pauseWhenAway();
    }
}

void AppDelegate::willEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::AudioEngine::instance().resumeMusic();
    Life::enterForeground();
}
