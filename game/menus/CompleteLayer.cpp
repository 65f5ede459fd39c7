/*
 * Builds the card for a passed level and carries out its buttons. The level and mode handed to
 * scene decide in initvar which word picture, flag, caption and button layout the card gets. Each
 * button callback raises m_leaving before it acts, so a second press does nothing, and lowers it
 * again when the screen it leads to could not be opened.
 */
#include "game/menus/CompleteLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/app/CCGlobal.h"
#include "game/app/LevelNumbers.h"
#include "game/bridge/HostBridge.h"
#include "game/menus/Life.h"
#include "game/menus/MenuButton.h"
#include "game/menus/ResultLayout.h"
#include "game/menus/ScreenFlow.h"

namespace {

constexpr const char* kTitle = "game/wintxt.png";
constexpr const char* kNextPressed = "game/next2.png";
constexpr const char* kRetry[2] = {"game/retry1.png", "game/retry2.png"};
constexpr const char* kMenu[2] = {"game/menu1.png", "game/menu2.png"};
constexpr const char* kBossFlag = "game/bossFlag.png";
constexpr const char* kWorldCompleteCaption = "game/worldclear.png";

}  // namespace

// Names the pictures by the constants the card is built from, so a path changed there changes here
// too.
void CompleteLayer::prefetchPictures() {
    eng::TextureCache::instance().prefetch({kBoxPicture, kTitle, kNextPicture, kNextPressed, kRetry[0], kRetry[1],
                                            kMenu[0], kMenu[1], kBossFlag, kWorldCompleteCaption});
}

eng::Scene* CompleteLayer::scene(eng::RenderTexture* snapshot, bool flipped, int level, int mode) {
    return sceneOf(create(), snapshot, flipped, level, mode);
}

CompleteLayer* CompleteLayer::create() { return eng::makeAutoreleased<CompleteLayer>(); }

bool CompleteLayer::init() { return initResult(kClassName, kBoxPicture, kTitle); }

void CompleteLayer::initvar() {
    // The box must already be a child of this layer under kBoxTag, since everything below is
    // placed on it.
    eng::Node* box = getChildByTag(resultLayout::kBoxTag);
    resultLayout::addLevelNumber(box, shownLevelNumber(m_mode, m_level),
                                 m_mode == gameModeBoss ? "game/bossWordWin.png" : nullptr);
    m_nextItem = addMenuButton(box, kNextPicture, kNextPressed, resultLayout::kButtonZ,
                               [this](eng::MenuItem* s) { menuNextCallback(s); });
    eng::MenuItemImage* replay = addMenuButton(box, kRetry[0], kRetry[1], resultLayout::kButtonZ,
                                               [this](eng::MenuItem* s) { menuMoreCallback(s); });
    eng::MenuItemImage* menu = addMenuButton(box, kMenu[0], kMenu[1], resultLayout::kButtonZ,
                                             [this](eng::MenuItem* s) { menuMenuCallback(s); });
    if (m_mode == gameModeBoss) resultLayout::addModeFlag(box, kBossFlag);
    // No next level after a boss, nor after the last adventure level.
    const bool lastLevel = m_mode == gameModeAdventure && m_level >= CCGlobal::getGlobalInstance()->getTotalLevels();
    // The last adventure level completes the world, and says so.
    if (lastLevel) resultLayout::replaceCaption(box, kWorldCompleteCaption);
    // Of 20 adventure levels, level 19 still gets three buttons and level 20 gets two. The next
    // button is built in both cases and handed to either layout.
    if (m_mode == gameModeBoss || lastLevel) resultLayout::placeTwoButtons(box, m_nextItem, replay, menu);
    else resultLayout::placeThreeButtons(box, m_nextItem, replay, menu, menu->contentSize().width);
}

void CompleteLayer::toAndroidMessage(float) { sendMessageWithParams("success", defaultHostParams()); }

void CompleteLayer::menuNextCallback(eng::MenuItem*) {
    if (m_leaving) return;
    m_leaving = true;
    screenFlow::purge();
    // Going on costs a life, taken directly from the keeper; subLife stops at zero, so an empty
    // count does not go negative.
    if (Life* keeper = Life::getLife()) keeper->subLife();
    CCGlobal* global = CCGlobal::getGlobalInstance();
    global->currentLevelPlusOne();
    if (!screenFlow::startLevel(true)) {
        // currentLevelPlusOne has already moved the current level on. If the start fails the card
        // stays up, so the passed level is put back; otherwise a second press would skip one.
        global->setCurrentLevel(m_level);
        m_leaving = false;
    }
}

void CompleteLayer::menuMoreCallback(eng::MenuItem*) {
    if (m_leaving) return;
    m_leaving = true;
    sendMessageWithParams("retry", defaultHostParams());
    // A replay spends no life here and passes false, where menuNextCallback, which has just taken
    // one, passes true.
    if (!screenFlow::startLevel(false)) m_leaving = false;
}

void CompleteLayer::menuMenuCallback(eng::MenuItem*) {
    if (m_leaving) return;
    m_leaving = true;
    screenFlow::purge();
    if (!screenFlow::goToModeSelect()) m_leaving = false;
}
