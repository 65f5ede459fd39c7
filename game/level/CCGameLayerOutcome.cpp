// How a level ends: the pass, the failure with its revive offer, the paid
// revive, and the pause button. The screens that follow live in game/menus.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/app/SavedKeys.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/GameSound.h"
#include "game/level/RevivePlace.h"
#include "game/menus/CompleteLayer.h"
#include "game/menus/FailLayer.h"
#include "game/menus/Life.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuParts.h"
#include "game/menus/PauseLayer.h"
#include "game/menus/ScreenFlow.h"
#include "game/menus/SnapshotOverlay.h"
#include "game/menus/customSpriteBox.h"

namespace {

constexpr int kRevivePrice = 1500;          // coins
constexpr int kReviveClock = 300;           // s on the level clock after a revive
constexpr unsigned kReviveBlinks = 8;
constexpr float kReviveBlinkTime = 3.0f;    // s the revived hero cannot be hurt
constexpr int kRunLivesAfterALostRun = 5;
constexpr int kOfferZ = 9, kOfferTag = 888, kOfferButtonZ = 3;
constexpr int kOfferFocusTag = 889;
// A death with no revive offer shows the beaten hero this long before the failed screen.
constexpr float kDefeatSeconds = 1.5f;
constexpr const char* kDefeatKey = "showDefeat";   // the keys' focus over the offer and its coin dialog
constexpr float kOfferYesX = 0.5f, kOfferYesY = 0.31f;   // of the box size
constexpr float kOfferCloseInset = 0.75f;                 // the close button's centre, in its sizes

constexpr const char* kOfferPicture = "game/relifebox.png";
constexpr const char* kLoseSound = "sounds/lose.mp3";

void pushOverSnapshot(eng::Scene* (*makeScene)(eng::RenderTexture*, bool, int, int), int level, int mode) {
    screenFlow::openOverlay(
        [&](eng::RenderTexture* snapshot) { return makeScene(snapshot, true, level, mode); });
}

}  // namespace

// The centre of the screen in the scrolled layer's space.
eng::Vec2 CCGameLayer::screenCentreInLayer() const {
    const eng::Size win = eng::Director::instance().winSize();
    return {win.width / 2 - mapViewX, win.height / 2 - mapViewY};
}

void CCGameLayer::stopForPassSuccess() {
    ENG_LOG_DEBUG("stopForPassSuccess()");
    CCGlobal* global = CCGlobal::getGlobalInstance();
    m_map->unscheduleUpdate();
    unscheduleUpdate();
    // A passed level cannot run out of time afterwards.
    unschedule(kClockKey);
    switch (global->m_gameMode) {
    case gameModeAdventure: {
        // The life given back, the next level and the coins: saved together or not at all.
        eng::store().transaction([&] {
            if (Life* keeper = Life::getLife()) keeper->addLife(1);   // the life spent to start it
            const int next = global->getCurrentLevel() + 1;
            if (next <= global->getTotalLevels()) eng::store().setString(savedKeys::levelOpen.name(next), "yes");
            eng::store().setString(savedKeys::levelPassed.name(global->getCurrentLevel()), "yes");
            saveCoinCount();
        });
        pushOverSnapshot(&CompleteLayer::scene, global->getCurrentLevel(), gameModeAdventure);
        break;
    }
    case gameModeChallenge: screenFlow::showChallengeInterlude(true); break;
    case gameModeBoss:
        eng::store().transaction([&] {
            if (Life* keeper = Life::getLife()) keeper->addLife(1);
            saveCoinCount();
        });
        pushOverSnapshot(&CompleteLayer::scene, global->getBossLevel(), gameModeBoss);
        break;
    default: break;
    }
    if (CCHero* hero = CCHero::getHeroInstance()) hero->setSafeTime(false);
}

void CCGameLayer::stopForPassFailure() {
    ENG_LOG_DEBUG("stopForPassFailure()");
    pauseGameLayer();
    m_isActive = false;
    if (CCGlobal::getGlobalInstance()->m_reliveCount == 0 && !m_cameraLocked) {
        showReliveOffer();
    } else if (m_hero->isHeroDied()) {
        // The player sees the hero beaten before the failed screen, as under a revive offer.
        m_hero->showDefeat();
        scheduleOnce(kDefeatKey, [this](float) { showFail(nullptr); }, kDefeatSeconds);
    } else {
        showFail(nullptr);
    }
}

void CCGameLayer::showReliveOffer() {
    allKeyUp();
    m_reliveBox = eng::Sprite::create(kOfferPicture);
    m_reliveBox->setPosition(screenCentreInLayer());
    addChild(m_reliveBox, kOfferZ, kOfferTag);
    const eng::Size box = m_reliveBox->contentSize();
    eng::MenuItemImage* close = addMenuButton(m_reliveBox, "shop/close1.png", "shop/close2.png", kOfferButtonZ,
                                              [this](eng::MenuItem* sender) { showFail(sender); });
    // Inside the panel's top-right corner, not over the display beside it.
    close->setPosition(box.width - kOfferCloseInset * close->contentSize().width,
                       box.height - kOfferCloseInset * close->contentSize().height);
    addMenuButton(m_reliveBox, "game/yes1.png", "game/yes2.png", kOfferButtonZ,
                  [this](eng::MenuItem* sender) { showFailForBuyReLife(sender); })
        ->setPosition(kOfferYesX * box.width, kOfferYesY * box.height);
    // Keys and pads answer the offer as taps do, from "yes"; Back declines it.
    eng::MenuFocus* focus = eng::MenuFocus::create([this] {
        std::vector<eng::MenuFocus::Target> targets;
        if (menus::addOpenDialogFocusTargets(targets) || !m_reliveBox) return targets;
        eng::MenuFocus::addMenuItems(m_reliveBox, targets);
        std::stable_partition(targets.begin(), targets.end(),
                              [](const eng::MenuFocus::Target& t) { return t.node->name() == "yes"; });
        return targets;
    });
    focus->setBack([this] {
        if (!menus::answerOpenDialogNo() && m_reliveBox && m_reliveBox->isVisible()) showFail(nullptr);
    });
    addChild(focus, kOfferZ + 1, kOfferFocusTag);
}

void CCGameLayer::showFailForBuyReLife(eng::MenuItem*) {
    // One coin dialog at a time: the offer is hidden while one is open.
    if (!m_reliveBox || !m_reliveBox->isVisible()) return;
    customSpriteBox* dialog =
        m_coinCount < kRevivePrice
            ? customSpriteBox::createCoinNotEnough("game/coinNotEnoughBox.png", customSpriteBox::kBuyRevive)
            : customSpriteBox::createSureCoinBuy("game/sureCoinBuyBox.png", customSpriteBox::kBuyRevive);
    if (!dialog) return;
    dialog->setPosition(screenCentreInLayer());
    addChild(dialog, kOfferZ);
    m_reliveBox->setVisible(false);
}

void CCGameLayer::relifeCompleteCallBack(eng::Node*, int) {
    // Only a standing offer can be bought, and only with the coins for it.
    if (m_isActive || !m_reliveBox || m_coinCount < kRevivePrice) return;
    CCGlobal* global = CCGlobal::getGlobalInstance();
    m_timeLeft = kReviveClock;
    ++global->m_reliveCount;
    resumeGameLayer();
    m_coinCount -= kRevivePrice;
    showCoinCount();
    saveCoinCount();
    m_reliveBox->removeFromParent();
    m_reliveBox = nullptr;
    removeChildByTag(kOfferFocusTag, true);
    // Standing still on safe ground with both jumps: a real second chance.
    const eng::Vec2 place = safeRevivePlace(*m_map, global->m_relivePoint);
    m_hero->stopAllActions();   // the death's rise and fall would carry the hero off again
    m_hero->setVisible(true);
    m_hero->setPosition(place);
    m_hero->setSafeTime(true);
    m_hero->setHeroDie(false);
    landHero(place.y, false);
    m_hero->runAction(eng::Sequence::create(eng::Blink::create(kReviveBlinkTime, kReviveBlinks),
                                            eng::CallFunc::create([this]() { reSetSafeTime(); })));
    // setHeroDie stored the small body; the hero keeps the one it died with.
    global->setCurrentHeroType(m_hero->getCurrentBodyType());
    m_hero->playAction(m_hero->idleAnimation(), true);
    m_isActive = true;
}

void CCGameLayer::reSetSafeTime() { m_hero->setSafeTime(false); }

void CCGameLayer::showFail(eng::MenuItem* sender) {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    m_isActive = true;
    // The map goes on under the screen that follows; the clock and the main
    // loop stay stopped, so the level cannot fail a second time.
    m_map->resumeGameMap();
    if (sender && m_reliveBox) {
        m_reliveBox->removeFromParent();
        m_reliveBox = nullptr;
    }
    switch (global->m_gameMode) {
    case gameModeAdventure: pushOverSnapshot(&FailLayer::scene, global->getCurrentLevel(), gameModeAdventure); break;
    case gameModeChallenge:
        stopGameMusic();
        playGameEffect(kLoseSound);
        if (global->getCurrentLifeNum() > 1) {
            global->lifeNumCutOne();
            screenFlow::showChallengeInterlude(false);
        } else {
            // The run is lost (also with run lives stored at 0 or below).
            global->m_reliveCount = 0;
            global->reSetLevel();
            global->setCurrentLifeNum(kRunLivesAfterALostRun);
            pushOverSnapshot(&FailLayer::scene, global->getCurrentAdventureLevel(), gameModeChallenge);
        }
        break;
    case gameModeBoss: pushOverSnapshot(&FailLayer::scene, global->getBossLevel(), gameModeBoss); break;
    default: break;
    }
}

void CCGameLayer::pauseWhenAway() {
    if (scene() != eng::Director::instance().runningScene()) return;  // already covered, or not shown
    menuPauseCallback(nullptr);
}

void CCGameLayer::menuPauseCallback(eng::MenuItem*) {
    if (!m_isActive || m_passed) return;
    screenFlow::openOverlay([](eng::RenderTexture* snapshot) { return PauseLayer::scene(snapshot, true, 1); });
}
