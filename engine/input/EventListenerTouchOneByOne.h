// EventListenerTouchOneByOne: hears touches one at a time and claims them.
//
// onTouchBegan returns true to claim the touch; only claimers hear its moves,
// end or cancel. With swallowing on, a claimed touch is hidden from every
// listener after the claimer (including all-at-once listeners). A listener
// without onTouchBegan claims nothing.
#pragma once

#include <functional>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace eng {

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create() { return makeAutoreleased<EventListenerTouchOneByOne>(); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

private:
    bool swallow_ = false;
};

}  // namespace eng
