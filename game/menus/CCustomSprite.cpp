#include "game/menus/CCustomSprite.h"

#include <cmath>
#include <string>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Texture.h"
#include "game/app/CCGlobal.h"
#include "game/app/LevelNumbers.h"
#include "game/app/SavedValues.h"
#include "game/menus/Dialogs.h"
#include "game/menus/Life.h"
#include "game/menus/MenuParts.h"
#include "game/menus/ScreenFlow.h"

namespace {

// A touch that slides further than this (design units) is a swipe, not a tap.
constexpr float kTapSlop = 12;
// The last level of each world opens only through play, never with a key.

}  // namespace

CCustomSprite* CCustomSprite::create(int, int level, const char* picture) {
    CCustomSprite* button = eng::makeAutoreleased<CCustomSprite>(picture);
    if (!button) return nullptr;
    button->m_level = level;
    CCGlobal::getGlobalInstance()->m_gameMode = gameModeAdventure;
    return button;
}

CCustomSprite* CCustomSprite::create(int bossNumber, bool, const char* picture) {
    CCustomSprite* button = eng::makeAutoreleased<CCustomSprite>(picture);
    if (!button) return nullptr;
    button->m_bossNumber = bossNumber;
    CCGlobal::getGlobalInstance()->m_gameMode = gameModeBoss;
    return button;
}

bool CCustomSprite::init(const char* picture) {
    eng::Sprite* shown = eng::Sprite::create(picture);
    if (!eng::Sprite::init()) return false;
    setTexture(shown->texture());
    setTextureRect(shown->textureRect());
    return true;
}

bool CCustomSprite::contains(eng::Vec2 worldPoint) const {
    return eng::Rect(eng::Vec2(), contentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

void CCustomSprite::onEnter() {
    eng::Sprite::onEnter();
    m_started = false;
    if (!m_listener) {
        m_listener = eng::EventListenerTouchOneByOne::create();
        // Claimed to hear the lift, never swallowed: the page sees the same touch.
        m_listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
            if (!contains(touch->location())) return false;
            m_touchStart = touch->location();
            return true;
        };
        m_listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
            const eng::Vec2 slide = touch->location() - m_touchStart;
            if (std::hypot(slide.x, slide.y) <= kTapSlop && contains(touch->location())) press();
        };
    }
    if (!m_listener->isRegistered())
        eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(m_listener, this);
}

void CCustomSprite::onExit() {
    if (m_listener && m_listener->isRegistered())
        eng::Director::instance().eventDispatcher().removeEventListener(m_listener);
    eng::Sprite::onExit();
}

bool CCustomSprite::testAdventureLock() {
    // Only "yes" opens a level; an absent key reads as locked.
    m_locked = !saved::yes(savedKeys::levelOpen, m_level);
    if (m_locked && m_level % kLevelsPerWorld != 0 && saved::yes(savedKeys::levelOpen, m_level - 1))
        menus::openKeyDialog(parent(), m_level, this);
    return m_locked;
}

void CCustomSprite::press() {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    if (global->m_gameMode == gameModeAdventure) {
        if (testAdventureLock()) return;
    } else if (global->m_gameMode == gameModeBoss) {
        m_locked = false;
        if (!saved::yes(savedKeys::bossOpen, m_bossNumber)) return;
    }
    if (m_started || m_locked) return;
    if (!screenFlow::spendLifeOrOpenShop()) return;
    m_started = true;
    if (global->m_gameMode == gameModeBoss) global->setBossLevel(m_bossNumber);
    else global->setCurrentLevel(m_level);
    // A level that cannot be built gives the life back and says so; the button works again.
    if (screenFlow::startLevel(true)) Life::destroyLife();
    else m_started = false;
}
