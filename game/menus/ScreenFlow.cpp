#include "game/menus/ScreenFlow.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "game/app/CCGlobal.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/Life.h"

namespace {

constexpr const char* kNoticeFont = "Arial";
constexpr float kNoticeFontSize = 26;          // design units
constexpr float kNoticeY = 0.2f;               // of the window height
constexpr float kNoticeSeconds = 3.0f;
constexpr int kNoticeZ = 10000;
constexpr eng::Color3 kNoticeColor{255, 246, 214};
constexpr const char* kLevelMissingNotice = "This level could not be loaded. Please try another one.";

}  // namespace

namespace screenFlow {

void purge() { eng::TextureCache::instance().removeUnusedTextures(); }

bool startLevel(bool lifeSpent) {
    eng::Scene* scene = CCGameLayer::createScene();
    if (!scene) {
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
    if (!keeper || !keeper->hasLife()) {
        openShop(Life::kLivesTab);
        return false;
    }
    keeper->subLife();
    return startLevel(true);
}

bool goToModeSelect() {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    global->m_gameMode = gameModeAdventure;
    global->setCurrentLevel(1);
    return startLevel(false);
}

bool openShop(int tab) {
    ENG_LOG_INFO("the shop (tab %d) is not part of the game yet", tab);
    return false;
}

void showChallengeInterlude(bool passed) {
    ENG_LOG_INFO("the challenge interlude (%s) is not part of the game yet", passed ? "won" : "lost");
}

void showNotice(const std::string& text) {
    eng::Scene* scene = eng::Director::instance().runningScene();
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

}  // namespace screenFlow
