/*
 * Runs the per-frame updates and timers of nodes from one tick() call. Entries live in two ordered
 * lists that the tick walks, with maps beside them for lookup by owner or by owner and key.
 * Removing an entry takes it out of its map at once but only flags it in its list; settle() erases
 * it before or after a tick, when no loop is running. That split is what lets an update or
 * callback schedule, remove or pause anything, itself included, while the lists are being walked.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/actions/TimeUnits.h"
#include "engine/scene/Node.h"

namespace eng {

// During a tick nothing is erased or reordered: removed entries are flagged
// and new updates wait in `pendingUpdates`; both are settled between ticks.
struct Scheduler::Impl {
    struct Update {
        Node* owner;
        int priority;
        std::uint64_t order;  // ties between equal priorities go to the earlier
        std::uint64_t addedInTick;
        bool removed = false;
    };
    // A timer makes repeat + 1 calls in all: repeat 2 starts callsLeftAfterNext at 2, and the call
    // that finds it at 0 is the last.
    struct Timer {
        Node* owner;
        std::string key;
        Callback callback;
        TimeUnits interval;
        TimeUnits delay;
        unsigned callsLeftAfterNext;  // kRepeatForever: no end
        std::uint64_t addedInTick;
        TimeUnits elapsed = 0;    // towards the next call
        TimeUnits sinceCall = 0;  // handed to the callback
        bool waitingForDelay = false;
        bool calling = false;
        bool removed = false;
    };
    using TimerKey = std::pair<const Node*, std::string>;

    // Held by pointer, so the raw pointers in the maps stay valid when the lists grow, shift or
    // are sorted into.
    std::vector<std::unique_ptr<Update>> updates;  // sorted by (priority, order)
    std::vector<std::unique_ptr<Update>> pendingUpdates;
    std::unordered_map<const Node*, Update*> updateByOwner;
    std::vector<std::unique_ptr<Timer>> timers;  // in order of scheduling
    std::map<TimerKey, Timer*> timerByKey;
    std::unordered_set<const Node*> pausedOwners;
    std::uint64_t nextOrder = 0;
    std::uint64_t tickSerial = 0;
    std::uint64_t calls = 0;
    bool ticking = false;
    bool dirty = false;

    // Tick serials start at 1, so a stamp of 0 never equals a running tick and an entry added
    // between ticks runs in the next one.
    std::uint64_t stamp() const { return ticking ? tickSerial : 0; }
    bool isPaused(const Node* owner) const { return pausedOwners.count(owner) != 0; }

    bool hasAnything(const Node* owner) const {
        if (updateByOwner.count(owner)) return true;
        // Keys are ordered by owner first, and the empty string sorts before other keys, so this
        // lands on the owner's first timer if it has one.
        auto it = timerByKey.lower_bound({owner, std::string()});
        return it != timerByKey.end() && it->first.first == owner;
    }

    // Must run before the new entry is registered. An owner with something already scheduled keeps
    // its current state, whatever the caller passes.
    void adoptPausedState(const Node* owner, bool paused) {
        if (hasAnything(owner)) return;
        if (paused) pausedOwners.insert(owner);
        else pausedOwners.erase(owner);
    }

    void insertSorted(std::unique_ptr<Update> update) {
        auto before = [](const std::unique_ptr<Update>& a, const std::unique_ptr<Update>& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        };
        auto at = std::upper_bound(updates.begin(), updates.end(), update, before);
        updates.insert(at, std::move(update));
    }

    void removeUpdate(const Node* owner) {
        auto it = updateByOwner.find(owner);
        if (it == updateByOwner.end()) return;
        it->second->removed = true;
        updateByOwner.erase(it);
        dirty = true;
    }

    void removeTimer(std::map<TimerKey, Timer*>::iterator it) {
        Timer* timer = it->second;
        timer->removed = true;
        // A callback being run must not be destroyed under itself.
        if (!timer->calling) timer->callback = nullptr;
        timerByKey.erase(it);
        dirty = true;
    }

    // Pending updates that were removed before they ever joined the sorted list are dropped here.
    void settle() {
        for (auto& update : pendingUpdates)
            if (!update->removed) insertSorted(std::move(update));
        pendingUpdates.clear();
        if (!dirty) return;
        dirty = false;
        std::erase_if(updates, [](const std::unique_ptr<Update>& u) { return u->removed; });
        std::erase_if(timers, [](const std::unique_ptr<Timer>& t) { return t->removed; });
    }

    // With an interval of 3 units and ticks of 2, elapsed goes 2, 4 (call, 1 kept), 3 (call, 0
    // kept), and the callback is given 4 units, then 2.
    void runTimer(Timer& timer, TimeUnits dt) {
        timer.elapsed += dt;
        timer.sinceCall += dt;
        TimeUnits due = timer.waitingForDelay ? timer.delay : timer.interval;
        if (timer.elapsed < due) return;
        timer.elapsed -= due;
        timer.waitingForDelay = false;
        // At most one call per tick: a backlog of a sub-tick interval is dropped.
        if (timer.elapsed >= timer.interval)
            timer.elapsed = timer.interval > 0 ? timer.elapsed % timer.interval : 0;
        // Counted apart from elapsed, so it reports the whole time since the last call, including
        // any backlog dropped above.
        float since = toSeconds(timer.sinceCall);
        timer.sinceCall = 0;
        // Set before the removal below, so that removeTimer() leaves the callback intact for the
        // call about to be made.
        timer.calling = true;
        if (timer.callsLeftAfterNext == 0) {
            // Gone before its last call, so the callback may schedule the key anew.
            removeTimer(timerByKey.find({timer.owner, timer.key}));
        } else if (timer.callsLeftAfterNext != kRepeatForever) {
            --timer.callsLeftAfterNext;
        }
        // The callback may release the last other reference to the owner.
        Ptr<Node> keepAlive(timer.owner);
        ++calls;
        timer.callback(since);
        timer.calling = false;
        if (timer.removed) timer.callback = nullptr;
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* owner, int priority, bool paused) {
    assert(owner && "scheduleUpdate needs a node");
    if (!owner) return;
    Impl& impl = *impl_;
    auto existing = impl.updateByOwner.find(owner);
    if (existing != impl.updateByOwner.end()) {
        // The same priority keeps its place in the order. A new one makes a fresh entry, which
        // goes behind its equals and, during a tick, waits for the next.
        if (existing->second->priority == priority) return;
        impl.removeUpdate(owner);
    }
    impl.adoptPausedState(owner, paused);
    auto update = std::make_unique<Impl::Update>(
        Impl::Update{owner, priority, impl.nextOrder++, impl.stamp()});
    impl.updateByOwner[owner] = update.get();
    if (impl.ticking) impl.pendingUpdates.push_back(std::move(update));
    else impl.insertSorted(std::move(update));
}

void Scheduler::unscheduleUpdate(Node* owner) { impl_->removeUpdate(owner); }

bool Scheduler::isUpdateScheduled(const Node* owner) const { return impl_->updateByOwner.count(owner) != 0; }

void Scheduler::schedule(Node* owner, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    assert(callback && "schedule needs a callback");
    if (!callback) return;
    Impl& impl = *impl_;
    TimeUnits intervalUnits = std::max<TimeUnits>(0, toTimeUnits(interval));
    auto existing = impl.timerByKey.find({owner, key});
    if (existing != impl.timerByKey.end()) {
        // The callback, repeat, delay and paused arguments are ignored here. Time already elapsed
        // is kept, so a shorter interval may fall due on the next tick.
        existing->second->interval = intervalUnits;
        return;
    }
    impl.adoptPausedState(owner, paused);
    TimeUnits delayUnits = std::max<TimeUnits>(0, toTimeUnits(delay));
    auto timer = std::make_unique<Impl::Timer>(Impl::Timer{
        owner, key, std::move(callback), intervalUnits, delayUnits, repeat, impl.stamp()});
    timer->waitingForDelay = delayUnits > 0;
    impl.timerByKey.emplace(Impl::TimerKey{owner, key}, timer.get());
    // Unlike updates, timers need no sorting, so they can join their list even during a tick.
    impl.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* owner, const std::string& key) {
    auto it = impl_->timerByKey.find({owner, key});
    if (it != impl_->timerByKey.end()) impl_->removeTimer(it);
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return impl_->timerByKey.count({owner, key}) != 0;
}

void Scheduler::unscheduleAll(Node* owner) {
    Impl& impl = *impl_;
    impl.removeUpdate(owner);
    // The owner's timers are adjacent in the map. The iterator steps on before removeTimer()
    // erases the entry it pointed to.
    auto it = impl.timerByKey.lower_bound({owner, std::string()});
    while (it != impl.timerByKey.end() && it->first.first == owner) impl.removeTimer(it++);
    // A later node at the same address must not inherit the pause.
    impl.pausedOwners.erase(owner);
}

// A pause set while the owner has nothing scheduled lasts only until its next scheduling, which
// adopts the paused argument instead.
void Scheduler::pauseTarget(Node* owner) { impl_->pausedOwners.insert(owner); }

void Scheduler::resumeTarget(Node* owner) { impl_->pausedOwners.erase(owner); }

bool Scheduler::isTargetPaused(const Node* owner) const { return impl_->isPaused(owner); }

void Scheduler::tick(float dt) {
    Impl& impl = *impl_;
    assert(!impl.ticking && "Scheduler::tick is not re-entrant");
    // Drops what was removed since the last tick, before either list is walked.
    impl.settle();
    impl.ticking = true;
    const std::uint64_t serial = ++impl.tickSerial;
    const TimeUnits dtUnits = toTimeUnits(dt);

    for (std::size_t i = 0; i < impl.updates.size(); ++i) {
        Impl::Update& update = *impl.updates[i];
        // Checked as each entry is reached, so an update that removes or pauses a later owner
        // stops it within this same tick.
        if (update.removed || update.addedInTick == serial || impl.isPaused(update.owner)) continue;
        Ptr<Node> keepAlive(update.owner);
        ++impl.calls;
        update.owner->update(dt);
    }
    // Timers scheduled during the loop are appended; the index loop sees them
    // but skips them by their stamp.
    for (std::size_t i = 0; i < impl.timers.size(); ++i) {
        // Refers to the timer itself, not its slot in the list, so it survives a callback that
        // appends timers and makes the list reallocate.
        Impl::Timer& timer = *impl.timers[i];
        if (timer.removed || timer.addedInTick == serial || impl.isPaused(timer.owner)) continue;
        impl.runTimer(timer, dtUnits);
    }

    impl.ticking = false;
    impl.settle();
}

std::uint64_t Scheduler::callsMade() const { return impl_->calls; }

}  // namespace eng
