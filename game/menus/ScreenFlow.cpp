/*
 * Builds scenes and hands them to the director, which either drops the whole stack for them or,
 * for the shop, pushes them on top so that the screen beneath is kept. A scene that could not be
 * built leaves the stack alone: startLevel and goToModeSelect then show a notice, while openShop
 * only returns false and the interlude does nothing. startLevelForALife takes the life before
 * startLevel builds the scene and tells it so, which lets a failed build hand the life back.
 */
#include "game/menus/ScreenFlow.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "game/level/CCGameLayer.h"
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
constexpr const char* kScreenMissingNotice = "This screen could not be opened.";
constexpr float kInterludeFadeSeconds = 1.5f;

}  // namespace

namespace screenFlow {

void purge() { eng::TextureCache::instance().removeUnusedTextures(); }

bool startLevel(bool lifeSpent) {
    eng::Scene* scene = CCGameLayer::createScene();
    if (!scene) {
        // The refund hangs on lifeSpent: without that test a failed start that cost nothing would
        // still add a life.
        if (lifeSpent)
            if (Life* keeper = Life::getLife()) keeper->addLife(1);
        showNotice(kLevelMissingNotice);
        return false;
    }
    eng::Director::instance().replaceAllScenes(scene);
    return true;
}

bool startLevelForALife() {
    Life* keeper = Life::getLife();
    // A null keeper counts as having no life, so the shop opens and nothing is subtracted.
    if (!keeper || !keeper->hasLife()) {
        openShop(Life::kLivesTab);
        return false;
    }
    keeper->subLife();
    return startLevel(true);
}

bool goToModeSelect() {
    eng::Scene* select = menus::sceneWith(CCSelectMenu::create());
    if (!select) {
        showNotice(kScreenMissingNotice);
        return false;
    }
    eng::Director::instance().replaceAllScenes(select);
    return true;
}

bool openShop(int tab) {
    eng::Scene* shop = lifeBoxLayer::scene(snapshotOverlay::takeSnapshot(), true, tab);
    if (!shop) return false;
    eng::Director::instance().pushScene(shop);
    return true;
}

void showChallengeInterlude(bool passed) {
    eng::Scene* interlude = menus::sceneWith(challengeLayer::create(passed));
    if (!interlude) return;
    eng::Director::instance().replaceAllScenes(eng::TransitionCrossFade::create(kInterludeFadeSeconds, interlude));
}

void showNotice(const std::string& text) {
    eng::Scene* scene = eng::Director::instance().runningScene();
    // With no running scene there is nowhere to put the label, and the text is not logged either.
    if (!scene) return;
    const eng::Size win = eng::Director::instance().winSize();
    eng::LabelTTF* label = eng::LabelTTF::create(text, kNoticeFont, kNoticeFontSize);
    if (!label) return;
    label->setColor(kNoticeColor);
    label->setPosition(win.width / 2, kNoticeY * win.height);
    scene->addChild(label, kNoticeZ);
    // The label removes itself after 3 seconds, so callers have nothing to clean up.
    label->runAction(eng::Sequence::create(eng::DelayTime::create(kNoticeSeconds), eng::RemoveSelf::create()));
    ENG_LOG_WARN("%s", text.c_str());
}

}  // namespace screenFlow
