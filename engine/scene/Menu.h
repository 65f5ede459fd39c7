// Menu: a node holding menu items and handling their touches.
//
// While it runs (and is visible and not paused), the menu listens to touches
// one by one: a touch that starts on an enabled, visible item is claimed and
// swallowed (nothing below sees it); the item under the finger shows its
// pressed look; lifting the finger on an item activates it. Touches that
// start elsewhere pass through. Items are positioned in the menu's space; the
// menu itself sits at (0, 0) with anchor (0, 0) unless moved.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/MenuItem.h"

namespace eng {

class EventListenerTouchOneByOne;
class Touch;

class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    ~Menu() override;

    void addItem(MenuItem* item, int zOrder = 0, int tag = -1) { addChild(item, zOrder, tag); }
    bool isEnabled() const { return enabled_; }
    // A disabled menu ignores touches (its items keep their look).
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // --- touch handling (called by the menu's touch listener) ------------------
    // True when the touch starts on an item: the menu then owns it.
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    // The enabled, visible item under a point in world space, or nullptr.
    MenuItem* itemAt(Vec2 worldPoint) const;

    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

private:
    void selectItem(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    Ptr<MenuItem> selected_;
    Ptr<EventListenerTouchOneByOne> listener_;  // registered while running
};

}  // namespace eng
