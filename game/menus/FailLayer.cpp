/*
 * Builds the card for a failed level and carries out its buttons. initvar looks up whether the
 * following level is saved as open and either marks it playable through replaceIamge or puts a
 * lock picture on the skip button. menuMoreCallback goes by that mark: it starts the next level
 * for a life, or opens a key dialog on this layer. m_leaving takes the result of each start, so
 * the buttons keep working when nothing was started.
 */
#include "game/menus/FailLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/app/CCGlobal.h"
#include "game/app/LevelNumbers.h"
#include "game/app/SavedValues.h"
#include "game/bridge/HostBridge.h"
#include "game/menus/Life.h"
#include "game/menus/MenuButton.h"
#include "game/menus/ResultLayout.h"
#include "game/menus/ScreenFlow.h"
#include "game/menus/customSpriteBox.h"

namespace {

constexpr int kDialogZ = 10;
constexpr const char* kDialogWatchKey = "watchDialog";

}  // namespace

eng::Scene* FailLayer::scene(eng::RenderTexture* snapshot, bool flipped, int level, int mode) {
    return sceneOf(create(), snapshot, flipped, level, mode);
}

FailLayer* FailLayer::create() { return eng::makeAutoreleased<FailLayer>(); }

bool FailLayer::init() { return initResult(kClassName, "game/losebox.png", "game/losetxt.png"); }

void FailLayer::initvar() {
    m_isNextOpen = false;
    eng::Node* box = getChildByTag(resultLayout::kBoxTag);
    resultLayout::addLevelNumber(box, shownLevelNumber(m_mode, m_level),
                                 m_mode == gameModeBoss ? "game/bossWordLose.png" : nullptr);
    m_nextItem = addMenuButton(box, "game/next1.png", "game/next2.png", resultLayout::kButtonZ,
                               [this](eng::MenuItem* s) { menuMoreCallback(s); });
    eng::MenuItemImage* menu = addMenuButton(box, "game/menu1.png", "game/menu2.png", resultLayout::kButtonZ,
                                             [this](eng::MenuItem* s) { menuMenuCallback(s); });
    eng::MenuItemImage* retry = addMenuButton(box, "game/retry1.png", "game/retry2.png", resultLayout::kButtonZ,
                                              [this](eng::MenuItem* s) { menuRetryCallback(s); });
    // Skipping ahead is for adventure levels that have a next one.
    const bool lastLevel = m_mode == gameModeAdventure && m_level >= CCGlobal::getGlobalInstance()->getTotalLevels();
    if (m_mode == gameModeBoss) resultLayout::addModeFlag(box, "game/bossFlag.png");
    else if (m_mode == gameModeChallenge) resultLayout::addModeFlag(box, "game/challengeFlag.png");
    // A boss, a challenge level and the last adventure level get two buttons; any other adventure
    // level gets three.
    if (m_mode == gameModeAdventure && !lastLevel)
        resultLayout::placeThreeButtons(box, m_nextItem, retry, menu, m_nextItem->contentSize().width);
    else
        resultLayout::placeTwoButtons(box, m_nextItem, retry, menu);

    // After level 7 it is the saved mark of level 8 that counts.
    if (saved::yes(savedKeys::levelOpen, m_level + 1)) {
        replaceIamge();
    } else {
        eng::Sprite* lock = eng::Sprite::create("game/losenext1.png");
        const eng::Size next = m_nextItem->contentSize();
        // The lock is a child of the button, so it is centred by the button's own size and moves
        // with it.
        lock->setPosition(next.width / 2, next.height / 2);
        m_nextItem->addChild(lock, 0, kLockTag);
    }
}

void FailLayer::toAndroidMessage(float) { sendMessageWithParams("fail", defaultHostParams()); }

void FailLayer::replaceIamge() {
    m_isNextOpen = true;
    // When initvar calls this, no lock has been added yet and there is none to remove.
    if (m_nextItem) m_nextItem->removeChildByTag(kLockTag);
}

void FailLayer::menuRetryCallback(eng::MenuItem*) {
    if (m_leaving) return;
    screenFlow::purge();
    m_leaving = screenFlow::startLevelForALife();
}

void FailLayer::menuMoreCallback(eng::MenuItem*) {
    if (m_leaving) return;
    if (m_isNextOpen) {
        screenFlow::purge();
        // The life is spent before the current level changes: with none left the shop opens and
        // the failed level stays current.
        if (!screenFlow::spendLifeOrOpenShop()) return;
        CCGlobal* global = CCGlobal::getGlobalInstance();
        global->setCurrentLevel(m_level + 1);
        m_leaving = screenFlow::startLevel(true);
        // The card stays up after a failed start, so the current level must again be the one it
        // shows.
        if (!m_leaving) global->setCurrentLevel(m_level);
        return;
    }
    const eng::Rect safe = eng::Director::instance().safeArea();
    // The last argument is null because no level button of the world map stands behind this
    // dialog.
    customSpriteBox* dialog =
        saved::number(savedKeys::key) >= 1
            ? customSpriteBox::createSureKeyUnlock("game/sureKeyUnlockBox.png", m_level, nullptr)
            : customSpriteBox::createKeyNotEnough("game/keyNotEnoughBox.png", nullptr);
    if (!dialog) return;
    dialog->setPosition(safe.midX(), safe.midY());
    addChild(dialog, kDialogZ);
    // The dialog stands in for the failed box (smaller, it left its ribbon and
    // buttons showing around it) until it closes.
    eng::Node* box = getChildByTag(resultLayout::kBoxTag);
    if (!box) return;
    box->setVisible(false);
    // Keeps the dialog alive after it has left the layer, so that the watch below can still ask
    // for its parent.
    eng::Ptr<customSpriteBox> open(dialog);
    schedule(kDialogWatchKey, [this, box, open](float) {
        if (open->parent() == this) return;
        box->setVisible(true);
        // Comes last, because dropping the schedule may destroy this lambda along with what it
        // captured.
        unschedule(kDialogWatchKey);
    });
}

void FailLayer::menuMenuCallback(eng::MenuItem*) {
    if (m_leaving) return;
    screenFlow::purge();
    // Forgets the present keeper, so the next getLife builds one from the saved values.
    Life::destroyLife();
    m_leaving = screenFlow::goToModeSelect();
}
