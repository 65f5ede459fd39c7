// EventListenerTouchAllAtOnce: hears every touch of an event together
// (several fingers that began, moved or ended in the same tick), minus the
// touches swallowed by one-by-one listeners.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace eng {

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create() { return makeAutoreleased<EventListenerTouchAllAtOnce>(); }

    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

    EventListenerTouchAllAtOnce() : EventListener(Kind::TouchAllAtOnce) {}
};

}  // namespace eng
