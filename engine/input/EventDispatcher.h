// EventDispatcher: delivers touches and keys to listeners in a fixed order.
//
// Order: listeners tied to nodes first, the node drawn on top first (the
// reverse of drawing order: higher z, then later arrival, children above
// their parent unless their z is negative); then fixed-priority listeners,
// lower priority first. Ties go in order of registration.
// Touch events: one-by-one listeners first (claiming and swallowing), then
// all-at-once listeners with what is left.
// Listeners added or removed during a dispatch take effect at once for
// removal and from the next event for additions.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class EventListener;
class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- listeners -------------------------------------------------------------
    // The dispatcher retains the listener (and, through it, the node) until it
    // is removed. A listener may be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (kept for node listeners, as callers expect).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    // Removes the listeners tied to `node` (and to its descendants when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    std::size_t listenerCount() const;
    // Drops node listeners whose node only its listeners still hold (the
    // director calls this at the end of every frame).
    void dropOrphanedListeners();

    // --- dispatching -------------------------------------------------------------
    // Delivers events in order. Consecutive touch events with the same phase
    // and distinct ids form one event (all-at-once listeners hear them
    // together). `root` is the running scene: node listeners outside it hear
    // nothing. A touch that begins on an id already down moves it instead; a
    // move or end for an id that is not down is ignored.
    void dispatch(const std::vector<InputEvent>& events, Node* root);
    void dispatch(const InputEvent& event, Node* root) { dispatch(std::vector<InputEvent>{event}, root); }
    // Ends every touch that is down with a cancel (focus lost, scene change).
    void cancelAllTouches(Node* root);
    std::size_t activeTouchCount() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
