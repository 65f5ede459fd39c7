// CCustomSprite: a level button of the world map's grid, or a boss button of
// boss mode. It shows whether its level is open, offers to open a locked
// adventure level with a key, and starts its level when tapped, spending a
// life (or opening the shop on its lives tab when there is none).
//
// It hears touches itself and never swallows them, so the page beneath still
// sees every swipe; only a tap (down and up on the button without sliding
// away) presses it, so a swipe that starts on a button turns the page and
// starts nothing.
#pragma once

#include "engine/scene/Sprite.h"

namespace eng {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

class CCustomSprite : public eng::Sprite {
public:
    // A world-map level button for adventure level `level` (kind 0); sets the
    // game mode to adventure.
    static CCustomSprite* create(int kind, int level, const char* picture);
    // A boss button for boss `bossNumber`; sets the game mode to boss.
    // `locked` only says which picture the caller chose.
    static CCustomSprite* create(int bossNumber, bool locked, const char* picture);
    bool init(const char* picture);

    // What a tap does: the lock test by game mode, then the level start.
    void press();

    void onEnter() override;
    void onExit() override;

    int m_level = 0;
    int m_bossNumber = 0;
    bool m_started = false;
    bool m_locked = false;

protected:
    CCustomSprite() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    bool contains(eng::Vec2 worldPoint) const;
    // Adventure: a locked level opens its key dialog when a key may open it.
    // True when the level is locked (the press ends there).
    bool testAdventureLock();

    eng::Ptr<eng::EventListenerTouchOneByOne> m_listener;
    eng::Vec2 m_touchStart;
};
