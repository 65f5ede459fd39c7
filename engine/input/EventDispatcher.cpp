/*
 * Turns a list of raw input events into listener calls. dispatch keeps the table of touches that
 * are down and groups touch events into batches; dispatchTouches and dispatchKey then get the
 * matching listeners from ordered and call them in turn. A callback may remove listeners or free
 * nodes, so a dispatch walks a retained copy of the list and asks mayHear before each call. Claims
 * tie a touch id to the one-by-one listeners that accepted its start, and are forgotten with the
 * touch. Listeners enter through Impl::add and leave through removeWhere, which keep the node
 * references balanced.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

struct EventDispatcher::Impl {
    struct Entry {
        Ptr<EventListener> listener;
        unsigned order;  // of registration
    };
    std::vector<Entry> listeners;
    // Not reset when listeners leave, so one that is removed and added again goes behind its
    // equals.
    unsigned nextOrder = 0;

    // dispatch keeps pointers to these Touch objects while it inserts others; a std::map does not
    // move its elements, so the pointers stay valid until the id is erased.
    std::map<int, Touch> touches;  // down, by id
    std::map<int, std::vector<Ptr<EventListenerTouchOneByOne>>> claims;  // touch id -> claimers

    // node_ is a raw pointer, so the node is retained by hand here and released in removeWhere. A
    // null node is what marks a fixed-priority listener in the sorting and in mayHear.
    void add(EventListener* listener, Node* node, int priority) {
        assert(listener && !listener->registered_ && "a listener may be registered once");
        // With asserts compiled out, a repeated registration is ignored. Going on would overwrite
        // node_ and lose track of a node already retained.
        if (!listener || listener->registered_) return;
        listener->registered_ = true;
        listener->fixedPriority_ = priority;
        listener->node_ = node;
        if (node) node->retain();
        listeners.push_back(Entry{Ptr<EventListener>(listener), nextOrder++});
    }

    // Unregisters and returns the node to release (released by the caller
    // once our containers are consistent: the node's death may call back).
    Node* unregister(EventListener* listener) {
        listener->registered_ = false;
        return std::exchange(listener->node_, nullptr);
    }

    // Works in three steps: take the matching entries out of the list, unregister them, then
    // release their nodes. The order matters because a release can destroy a node and re-enter the
    // dispatcher, which must then find the list complete and the flags up to date. The local
    // vector keeps the listeners alive until the end.
    void removeWhere(const std::function<bool(EventListener*)>& match) {
        std::vector<Ptr<EventListener>> removed;
        std::vector<Node*> nodes;
        auto end = std::remove_if(listeners.begin(), listeners.end(), [&](Entry& entry) {
            if (!match(entry.listener.get())) return false;
            removed.push_back(entry.listener);
            return true;
        });
        listeners.erase(end, listeners.end());
        for (auto& listener : removed)
            if (Node* node = unregister(listener.get())) nodes.push_back(node);
        for (Node* node : nodes) node->release();
    }

    // Listeners of `kind` that may hear an event now, in dispatch order.
    std::vector<Ptr<EventListener>> ordered(EventListener::Kind kind, Node* root) const {
        // Holds just the nodes that matter for this kind. The -1 stays for a node that the walk
        // from root does not reach, and with a null root for every node, so that only
        // fixed-priority listeners remain.
        std::unordered_map<Node*, int> drawIndex;
        for (const Entry& entry : listeners)
            if (entry.listener->kind() == kind && entry.listener->node_) drawIndex[entry.listener->node_] = -1;
        if (!drawIndex.empty() && root) {
            int next = 0;
            numberInDrawOrder(root, drawIndex, next);
        }
        std::vector<const Entry*> chosen;
        for (const Entry& entry : listeners) {
            EventListener* listener = entry.listener.get();
            if (listener->kind() != kind || !listener->isEnabled()) continue;
            if (listener->node_ && drawIndex[listener->node_] < 0) continue;  // not in the running scene
            chosen.push_back(&entry);
        }
        // Strict ordering over three cases: two node listeners, one of each sort, two fixed ones.
        // The at() calls cannot fail, as each chosen listener's node was entered in drawIndex
        // above.
        std::stable_sort(chosen.begin(), chosen.end(), [&](const Entry* a, const Entry* b) {
            Node* na = a->listener->node_;
            Node* nb = b->listener->node_;
            if (na && nb) {
                if (na != nb) return drawIndex.at(na) > drawIndex.at(nb);  // drawn on top first
                return a->order < b->order;
            }
            if (na || nb) return na != nullptr;  // node listeners before fixed ones
            if (a->listener->fixedPriority_ != b->listener->fixedPriority_)
                return a->listener->fixedPriority_ < b->listener->fixedPriority_;
            return a->order < b->order;
        });
        // Retained copies, so a callback that adds or removes listeners cannot disturb the
        // caller's loop or free a listener still to come.
        std::vector<Ptr<EventListener>> result;
        result.reserve(chosen.size());
        for (const Entry* entry : chosen) result.emplace_back(entry->listener.get());
        return result;
    }

    // Numbers the nodes in the order they are drawn: children below (z < 0),
    // the node, children above.
    static void numberInDrawOrder(Node* node, std::unordered_map<Node*, int>& index, int& next) {
        // A copy, so sorting leaves the node's own child list alone. The sort is stable: children
        // with equal z keep their arrival order, and the later one gets the higher number.
        std::vector<Node*> children = node->children();
        std::stable_sort(children.begin(), children.end(),
                         [](Node* a, Node* b) { return a->zOrder() < b->zOrder(); });
        auto above = std::find_if(children.begin(), children.end(), [](Node* c) { return c->zOrder() >= 0; });
        for (auto it = children.begin(); it != above; ++it) numberInDrawOrder(*it, index, next);
        // Nodes without listeners use up a number too; only the relative order counts. Example: a
        // node with children at z -1 and z 2 gives the first child 0, the node 1 and the second
        // child 2, so ordered puts the z 2 child first.
        auto found = index.find(node);
        if (found != index.end()) found->second = next;
        ++next;
        for (auto it = above; it != children.end(); ++it) numberInDrawOrder(*it, index, next);
    }

    // Whether a listener chosen for this event may still hear it (it can be
    // removed, disabled or paused by an earlier listener).
    static bool mayHear(const EventListener* listener) {
        // The registered flag is tested first because unregister clears node_; without it, a
        // removed node listener would look like a fixed-priority one and still be called.
        if (!listener->isRegistered() || !listener->isEnabled()) return false;
        const Node* node = listener->node();
        return !node || (node->isRunning() && !node->isPaused());
    }

    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& batch, Node* root);
    void dispatchKey(KeyCode key, bool pressed, int padButton, Node* root);
};

void EventDispatcher::Impl::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& batch, Node* root) {
    // One Event serves the whole batch, so stopping it ends delivery of the remaining touches as
    // well, and the all-at-once listeners hear nothing.
    Event event;
    std::vector<Touch*> remaining;

    // One-by-one listeners, touch after touch.
    auto oneByOne = ordered(EventListener::Kind::TouchOneByOne, root);
    for (Touch* touch : batch) {
        bool swallowed = false;
        for (auto& base : oneByOne) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
            if (!mayHear(listener)) continue;
            if (phase == TouchPhase::Began) {
                if (!listener->onTouchBegan || !listener->onTouchBegan(touch, &event)) {
                    if (event.isStopped()) return;
                    continue;
                }
                // Claimed before the stop check below, so a listener that accepts the touch and
                // also stops the event still hears the later moves and the end.
                claims[touch->id()].emplace_back(listener);
            } else {
                auto& claimers = claims[touch->id()];
                // Listeners are still walked in the present draw order, not in the order of
                // claiming; the claim list serves only as a filter.
                bool claimed = std::any_of(claimers.begin(), claimers.end(),
                                           [&](auto& claimer) { return claimer.get() == listener; });
                if (!claimed) continue;
                auto& handler = phase == TouchPhase::Moved ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
                if (handler) handler(touch, &event);
            }
            if (event.isStopped()) return;
            if (listener->isSwallowTouches()) {
                swallowed = true;
                break;
            }
        }
        // A touch that was claimed without swallowing also lands here, so all-at-once listeners
        // hear it too.
        if (!swallowed) remaining.push_back(touch);
    }

    // All-at-once listeners with the touches nobody swallowed.
    if (remaining.empty()) return;
    for (auto& base : ordered(EventListener::Kind::TouchAllAtOnce, root)) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base.get());
        if (!mayHear(listener)) continue;
        auto& handler = phase == TouchPhase::Began   ? listener->onTouchesBegan
                      : phase == TouchPhase::Moved   ? listener->onTouchesMoved
                      : phase == TouchPhase::Ended   ? listener->onTouchesEnded
                                                     : listener->onTouchesCancelled;
        if (handler) handler(remaining, &event);
        if (event.isStopped()) return;
    }
}

void EventDispatcher::Impl::dispatchKey(KeyCode key, bool pressed, int padButton, Node* root) {
    Event event(padButton);
    for (auto& base : ordered(EventListener::Kind::Keyboard, root)) {
        auto* listener = static_cast<EventListenerKeyboard*>(base.get());
        if (!mayHear(listener)) continue;
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) return;
    }
}

EventDispatcher::EventDispatcher() : impl_(new Impl) {}

EventDispatcher::~EventDispatcher() {
    // Must come before the delete: releasing nodes may call back into this object, which needs
    // impl_ alive.
    removeAllEventListeners();
    delete impl_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(node && "a scene-graph listener needs its node");
    impl_->add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    assert(priority != 0 && "fixed priority 0 is kept for node listeners");
    impl_->add(listener, nullptr, priority);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    impl_->removeWhere([&](EventListener* l) { return l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    impl_->removeWhere([&](EventListener* l) {
        // Climbs from the listener's node towards the root when recursive; otherwise the loop ends
        // after the first comparison.
        for (Node* n = l->node(); n; n = recursive ? n->parent() : nullptr)
            if (n == node) return true;
        return false;
    });
}

void EventDispatcher::removeAllEventListeners() {
    impl_->removeWhere([](EventListener*) { return true; });
    impl_->claims.clear();
}

std::size_t EventDispatcher::listenerCount() const { return impl_->listeners.size(); }

void EventDispatcher::dropOrphanedListeners() {
    // A node dropped here can free children whose listeners become orphans in turn.
    for (bool dropped = true; dropped;) {
        // A node held only by its listeners has as many references as listeners.
        std::unordered_map<const Node*, std::uint32_t> held;
        for (const Impl::Entry& entry : impl_->listeners)
            if (const Node* node = entry.listener->node()) ++held[node];
        std::size_t before = impl_->listeners.size();
        // Example: a node with two listeners and a count of 2 is held by them alone and both go; a
        // parent's reference makes it 3 and they stay. Nodes are released only after all listeners
        // were tested, so the counts hold steady during the pass.
        impl_->removeWhere([&](EventListener* l) { return l->node() && l->node()->referenceCount() == held[l->node()]; });
        dropped = impl_->listeners.size() != before;
    }
    // Claims of listeners that are gone.
    for (auto& [id, claimers] : impl_->claims)
        std::erase_if(claimers, [](auto& claimer) { return !claimer->isRegistered(); });
}

void EventDispatcher::dispatch(const std::vector<InputEvent>& events, Node* root) {
    Ptr<Node> keepRoot(root);  // a listener may replace the scene under us
    TouchPhase batchPhase = TouchPhase::Began;
    std::vector<Touch*> batch;
    std::vector<int> ending;  // ids to forget once their batch is dispatched

    auto flush = [&] {
        if (batch.empty()) return;
        impl_->dispatchTouches(batchPhase, batch, root);
        // Forgotten only now, since the listeners were using the Touch and its claims. This also
        // runs when a listener stopped the event, so an ended touch does not stay down.
        for (int id : ending) {
            impl_->touches.erase(id);
            impl_->claims.erase(id);
        }
        batch.clear();
        ending.clear();
    };

    for (const InputEvent& event : events) {
        if (event.kind == InputEvent::Kind::Key) {
            // Delivers pending touches first, so that keys and touches arrive in the order they
            // were reported.
            flush();
            impl_->dispatchKey(event.key, event.pressed, event.padButton, root);
            continue;
        }
        bool inBatch = std::any_of(batch.begin(), batch.end(), [&](Touch* t) { return t->id() == event.touchId; });
        // Must precede the lookup below, because flushing may erase this very touch. It also keeps
        // a second move from overwriting the first before it is heard. Example: end 1, begin 1 in
        // one list delivers the end, forgets the touch, then starts a new one.
        if (inBatch) flush();
        auto found = impl_->touches.find(event.touchId);
        bool down = found != impl_->touches.end();
        TouchPhase phase = event.phase;
        if (phase == TouchPhase::Began && down) phase = TouchPhase::Moved;
        if (phase != TouchPhase::Began && !down) continue;
        // Example: begin 1, begin 2, move 1 gives a batch of two begins, then a batch of one move.
        if (!batch.empty() && phase != batchPhase) flush();
        batchPhase = phase;
        Touch* touch;
        if (phase == TouchPhase::Began) {
            touch = &impl_->touches.emplace(event.touchId, Touch(event.touchId, event.location)).first->second;
        } else {
            touch = &found->second;
            touch->moveTo(event.location);
            if (phase != TouchPhase::Moved) ending.push_back(event.touchId);
        }
        batch.push_back(touch);
    }
    flush();
}

// The events are collected first because dispatch erases from touches. All share one phase and
// have distinct ids, so they go out as one batch, and reusing the last location makes each delta
// zero.
void EventDispatcher::cancelAllTouches(Node* root) {
    std::vector<InputEvent> cancels;
    for (auto& [id, touch] : impl_->touches)
        cancels.push_back(InputEvent::touch(TouchPhase::Cancelled, id, touch.location()));
    dispatch(cancels, root);
}

std::size_t EventDispatcher::activeTouchCount() const { return impl_->touches.size(); }

}  // namespace eng
