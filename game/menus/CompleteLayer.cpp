#include "game/menus/CompleteLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/app/CCGlobal.h"
#include "game/bridge/HostBridge.h"
#include "game/menus/Life.h"
#include "game/menus/MenuButton.h"
#include "game/menus/ResultLayout.h"
#include "game/menus/ScreenFlow.h"

namespace {

constexpr const char* kWorldCompleteCaption = "game/worldclear.png";

}  // namespace

eng::Scene* CompleteLayer::scene(eng::RenderTexture* snapshot, bool flipped, int level, int mode) {
    return sceneOf(create(), snapshot, flipped, level, mode);
}

CompleteLayer* CompleteLayer::create() { return eng::makeAutoreleased<CompleteLayer>(); }

bool CompleteLayer::init() { return initResult(kClassName, "game/winbox.png", "game/wintxt.png"); }

void CompleteLayer::initvar() {
    eng::Node* box = getChildByTag(resultLayout::kBoxTag);
    resultLayout::addLevelNumber(box, m_level, m_mode == gameModeBoss ? "game/bossWordWin.png" : nullptr);
    m_nextItem = addMenuButton(box, "game/next1.png", "game/next2.png", resultLayout::kButtonZ,
                               [this](eng::MenuItem* s) { menuNextCallback(s); });
    eng::MenuItemImage* replay = addMenuButton(box, "game/retry1.png", "game/retry2.png", resultLayout::kButtonZ,
                                               [this](eng::MenuItem* s) { menuMoreCallback(s); });
    eng::MenuItemImage* menu = addMenuButton(box, "game/menu1.png", "game/menu2.png", resultLayout::kButtonZ,
                                             [this](eng::MenuItem* s) { menuMenuCallback(s); });
    if (m_mode == gameModeBoss) resultLayout::addModeFlag(box, "game/bossFlag.png");
    // No next level after a boss, nor after the last adventure level.
    const bool lastLevel = m_mode == gameModeAdventure && m_level >= CCGlobal::getGlobalInstance()->getTotalLevels();
    // The last adventure level completes the world, and says so.
    if (lastLevel) resultLayout::replaceCaption(box, kWorldCompleteCaption);
    if (m_mode == gameModeBoss || lastLevel) resultLayout::placeTwoButtons(box, m_nextItem, replay, menu);
    else resultLayout::placeThreeButtons(box, m_nextItem, replay, menu, menu->contentSize().width);
}

void CompleteLayer::toAndroidMessage(float) { sendMessageWithParams("success", defaultHostParams()); }

void CompleteLayer::menuNextCallback(eng::MenuItem*) {
    if (m_leaving) return;
    m_leaving = true;
    screenFlow::purge();
    if (Life* keeper = Life::getLife()) keeper->subLife();
    CCGlobal* global = CCGlobal::getGlobalInstance();
    global->currentLevelPlusOne();
    if (!screenFlow::startLevel(true)) {
        global->setCurrentLevel(m_level);
        m_leaving = false;
    }
}

void CompleteLayer::menuMoreCallback(eng::MenuItem*) {
    if (m_leaving) return;
    m_leaving = true;
    sendMessageWithParams("retry", defaultHostParams());
    if (!screenFlow::startLevel(false)) m_leaving = false;
}

void CompleteLayer::menuMenuCallback(eng::MenuItem*) {
    if (m_leaving) return;
    m_leaving = true;
    screenFlow::purge();
    if (!screenFlow::goToModeSelect()) m_leaving = false;
}
