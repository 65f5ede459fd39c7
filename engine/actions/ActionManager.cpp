/*
 * Keeps the running actions of each node in a per-target element and steps them all, in order of
 * arrival, once per tick. Adding an action retains it and starts it on its node; a finished or
 * removed one goes through drop, which stops it, and then settle, which detaches an element with
 * nothing left running. Call-backs fired by a step may add, remove or pause actions, so during a
 * tick the lists only grow and emptied slots wait for sweep. The tick serial and the ticking and
 * dirty flags coordinate this.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// During a tick nothing is erased: entries are nulled and elements detached,
// and both are swept out before and after the tick.
struct ActionManager::Impl {
    struct Entry {
        Ptr<Action> action;       // null once stopped
        // Holds 0 when added between ticks; serials start at 1, so 0 never matches. An action
        // added during tick 5 stores 5, is passed over for the rest of that tick and takes its
        // first step in tick 6.
        std::uint64_t addedInTick;  // skipped in the tick it was added in
    };
    struct Element {
        Node* target;  // null once detached (no running action left)
        std::vector<Entry> entries;
        // Count of entries whose action is not null; at zero the element can be detached.
        std::size_t live = 0;
        bool paused = false;
    };

    // Held by pointer so that an Element* stays valid when the vector grows in the middle of a
    // tick.
    std::vector<std::unique_ptr<Element>> elements;  // in order of arrival
    std::unordered_map<const Node*, Element*> byTarget;
    std::uint64_t tickSerial = 0;
    std::uint64_t steps = 0;
    bool ticking = false;
    bool dirty = false;

    Element* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // Stops entry `index` and nulls it.
    void drop(Element& element, std::size_t index) {
        // The slot is emptied and the count lowered before stop() runs, so code reached from
        // stop() already sees the action as gone. The local pointer keeps it alive until stop()
        // returns.
        Ptr<Action> action = std::move(element.entries[index].action);
        --element.live;
        dirty = true;
        action->stop();
    }

    // After removals from `element`: detach it when empty, tidy it when idle.
    void settle(Element& element) {
        if (element.live == 0 && element.target) {
            // Once unmapped, a node that runs something new gets a fresh element at the back, even
            // while this one still awaits the sweep.
            byTarget.erase(element.target);
            element.target = nullptr;
        }
        if (!ticking) {
            std::erase_if(element.entries, [](const Entry& entry) { return !entry.action; });
        }
    }

    void sweep() {
        if (!dirty) return;
        dirty = false;
        std::erase_if(elements, [](const std::unique_ptr<Element>& element) { return !element->target; });
        for (auto& element : elements)
            std::erase_if(element->entries, [](const Entry& entry) { return !entry.action; });
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "addAction needs an action and a node");
    if (!action || !target) return;
    if (action->target()) {
        ENG_LOG_ERROR("runAction: the action is already running on a node; run a clone() of it");
        assert(!"action already running");
        return;
    }
    Impl::Element* element = impl_->find(target);
    if (!element) {
        impl_->elements.push_back(std::make_unique<Impl::Element>(Impl::Element{target, {}}));
        element = impl_->elements.back().get();
        impl_->byTarget.emplace(target, element);
    }
    // The paused argument counts only when nothing is running on the node; otherwise the element's
    // present state wins, so adding with false to a paused node leaves the new action waiting.
    if (element->live == 0) element->paused = paused;
    element->entries.push_back({Ptr<Action>(action), impl_->ticking ? impl_->tickSerial : 0});
    ++element->live;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->target()) return;
    Impl::Element* element = impl_->find(action->target());
    if (!element) return;
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        if (element->entries[i].action.get() == action) {
            impl_->drop(*element, i);
            impl_->settle(*element);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Impl::Element* element = impl_->find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        Action* action = element->entries[i].action.get();
        if (action && action->tag() == tag) {
            impl_->drop(*element, i);
            impl_->settle(*element);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Element* element = impl_->find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->entries.size(); ++i)
        if (element->entries[i].action) impl_->drop(*element, i);
    // Settling waits until the loop ends, because outside a tick it erases entries and would shift
    // the indices.
    impl_->settle(*element);
}

void ActionManager::removeAllActions() {
    // Targets are copied first, since an action started from a stop() could append an element and
    // invalidate a direct loop.
    std::vector<Node*> targets;
    for (auto& element : impl_->elements)
        if (element->target) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Impl::Element* element = impl_->find(target);
    if (!element) return nullptr;
    for (auto& entry : element->entries)
        if (entry.action && entry.action->tag() == tag) return entry.action.get();
    return nullptr;
}

std::size_t ActionManager::runningActionCount(const Node* target) const {
    Impl::Element* element = impl_->find(target);
    return element ? element->live : 0;
}

std::size_t ActionManager::runningActionCount() const {
    std::size_t count = 0;
    for (auto& element : impl_->elements) count += element->live;
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    // A node with no running actions has no element, so pausing it here records nothing.
    if (Impl::Element* element = impl_->find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Element* element = impl_->find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Impl::Element* element = impl_->find(target);
    return element && element->paused;
}

void ActionManager::tick(float dt) {
    Impl& impl = *impl_;
    assert(!impl.ticking && "ActionManager::tick is not re-entrant");
    // Removals between ticks tidy entries but leave detached elements behind; they go before any
    // index is in use.
    impl.sweep();
    impl.ticking = true;
    const std::uint64_t serial = ++impl.tickSerial;
    // Elements only grow during the tick; index loops stay valid.
    for (std::size_t i = 0; i < impl.elements.size(); ++i) {
        Impl::Element* element = impl.elements[i].get();
        Ptr<Node> keepAlive;
        for (std::size_t j = 0; j < element->entries.size(); ++j) {
            // Tested before every entry, so a call-back that pauses the node or removes its last
            // action also ends this node's turn.
            if (element->paused || !element->target) break;
            Action* action = element->entries[j].action.get();
            if (!action || element->entries[j].addedInTick == serial) continue;
            // Retains the node until its turn is over, in case a call-back releases it.
            if (!keepAlive) keepAlive = element->target;
            Ptr<Action> hold(action);
            ++impl.steps;
            action->step(dt);
            // Still ours (a call-back may have stopped it, or run it anew)?
            if (action->isDone() && element->entries[j].action.get() == action) {
                impl.drop(*element, j);
                impl.settle(*element);
            }
        }
    }
    impl.ticking = false;
    impl.sweep();
}

std::uint64_t ActionManager::stepsTaken() const { return impl_->steps; }

}  // namespace eng
