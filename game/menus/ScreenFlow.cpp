/*
 * Builds each new scene before touching the director's stack, so a scene that cannot be built
 * leaves the current screen in place. Moves between main screens replace the whole stack; overlays
 * are pushed on it and popped off again. Lives are taken before a level is built, which is why
 * startLevel has to know whether one was spent.
 */
#include "game/menus/ScreenFlow.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "game/app/GameTypes.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/CCMainMenu.h"
#include "game/menus/CCSelectMenu.h"
#include "game/menus/Life.h"
#include "game/menus/MenuParts.h"
#include "game/menus/SnapshotOverlay.h"
#include "game/menus/challengeLayer.h"
#include "game/menus/lifeBoxLayer.h"

namespace {

constexpr const char* kNoticeFont = "Arial";
constexpr float kNoticeFontSize = 26;          // design units
constexpr float kNoticeY = 0.2f;               // of the window height
constexpr float kNoticeSeconds = 3.0f;
constexpr int kNoticeZ = 10000;
constexpr eng::Color3 kNoticeColor{255, 246, 214};
constexpr const char* kLevelMissingNotice = "This level could not be loaded. Please try another one.";
constexpr const char* kMapMissingNotice = "This level is not there yet. Please try another one.";
constexpr const char* kScreenMissingNotice = "This screen could not be opened.";
constexpr float kRunStartFadeSeconds = 1.2f;
constexpr float kInterludeFadeSeconds = 1.5f;

// The label belongs to the scene and removes itself after the delay, so no caller has to clean it
// up; if the scene goes first, the notice goes with it.
void showNoticeOn(eng::Scene* scene, const std::string& text) {
    if (!scene) return;
    const eng::Size win = eng::Director::instance().winSize();
    eng::LabelTTF* label = eng::LabelTTF::create(text, kNoticeFont, kNoticeFontSize);
    if (!label) return;
    label->setColor(kNoticeColor);
    label->setPosition(win.width / 2, kNoticeY * win.height);
    scene->addChild(label, kNoticeZ);
    label->runAction(eng::Sequence::create(eng::DelayTime::create(kNoticeSeconds), eng::RemoveSelf::create()));
    ENG_LOG_WARN("%s", text.c_str());
}

}  // namespace

namespace screenFlow {

void purge() { eng::TextureCache::instance().removeUnusedTextures(); }

// A missing keeper counts as having no lives. False means that no life was spent, whether or not
// the shop could be opened.
bool spendLifeOrOpenShop() {
    Life* keeper = Life::getLife();
    if (!keeper || !keeper->hasLife()) {
        openShop(shopTab::kLives);
        return false;
    }
    keeper->subLife();
    return true;
}

bool levelMapExists(int gameMode) {
    const CCGameLayer::LevelChoice level = CCGameLayer::chooseLevel(gameMode);
    if (eng::FileSystem::instance().resolveAsset(level.mapFile)) return true;
    ENG_LOG_WARN("%s is not among the game's levels: nothing is started", level.mapFile);
    showNotice(kMapMissingNotice);
    return false;
}

bool startLevel(bool lifeSpent) {
    eng::Scene* scene = CCGameLayer::createScene();
    if (!scene) {
        // Only a life taken for this start is returned; a caller that spent none passes false and
        // so cannot gain one from a failed load.
        if (lifeSpent)
            if (Life* keeper = Life::getLife()) keeper->addLife(1);
        showNotice(kLevelMissingNotice);
        return false;
    }
    eng::Director::instance().replaceAllScenes(scene);
    return true;
}

// The && keeps startLevel from running when no life was spent, so the `true` it is given holds
// whenever it runs.
bool startLevelForALife() { return spendLifeOrOpenShop() && startLevel(true); }

bool goToTitle() {
    eng::Scene* title = menus::sceneWith(CCMainMenu::create());
    if (!title) {
        showNotice(kScreenMissingNotice);
        return false;
    }
    eng::Director::instance().replaceAllScenes(title);
    return true;
}

bool goToModeSelect(const char* notice) {
    eng::Scene* select = menus::sceneWith(CCSelectMenu::create());
    if (!select) {
        showNotice(kScreenMissingNotice);
        return false;
    }
    eng::Director::instance().replaceAllScenes(select);
    // Put on the new scene directly, as the old one is on its way out and a notice there would be
    // lost with it.
    if (notice) showNoticeOn(select, notice);
    return true;
}

bool startChallengeRun() {
    // The map is checked first, and || stops there when it is missing, so neither a life is spent
    // nor the shop opened for it.
    if (!levelMapExists(gameModeChallenge) || !spendLifeOrOpenShop()) return false;
    Life::destroyLife();
    eng::Scene* interlude = menus::sceneWith(challengeLayer::create(false));
    if (!interlude) return false;
    eng::Director::instance().replaceAllScenes(eng::TransitionCrossFade::create(kRunStartFadeSeconds, interlude));
    return true;
}

void showChallengeInterlude(bool passed) {
    eng::Scene* interlude = menus::sceneWith(challengeLayer::create(passed));
    if (!interlude) return;
    eng::Director::instance().replaceAllScenes(eng::TransitionCrossFade::create(kInterludeFadeSeconds, interlude));
}

void continueChallengeRun(bool runWon) {
    if (runWon) {
        goToModeSelect();
        return;
    }
    // The run goes on without a life being taken here, so a level that fails to build has nothing
    // to give back.
    if (eng::Scene* level = CCGameLayer::createScene()) {
        eng::Director::instance().replaceAllScenes(level);
        return;
    }
    goToModeSelect(kLevelMissingNotice);
}

bool openOverlay(const std::function<eng::Scene*(eng::RenderTexture*)>& makeOverlay) {
    // The snapshot is taken before the overlay is built and pushed, so it shows the screen
    // underneath without the overlay.
    eng::Scene* overlay = makeOverlay(snapshotOverlay::takeSnapshot());
    if (!overlay) return false;
    eng::Director::instance().pushScene(overlay);
    return true;
}

bool openShop(int tab) {
    return openOverlay([tab](eng::RenderTexture* snapshot) { return lifeBoxLayer::scene(snapshot, true, tab); });
}

// Takes off one scene, so where overlays are stacked the one below shows again.
void closeOverlay() { eng::Director::instance().popScene(); }

void showNotice(const std::string& text) { showNoticeOn(eng::Director::instance().runningScene(), text); }

}  // namespace screenFlow
