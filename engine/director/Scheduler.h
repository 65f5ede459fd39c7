// Scheduler: per-frame updates, interval timers and one-shot timers, by owner.
//
// Owned by the Director; Node's scheduling methods forward here. Every tick
// advances by exactly dt = 1/60 s, and time is counted in whole TimeUnits, so
// a timer of a whole number of ticks (or milliseconds) never drifts.
//
// Order within a tick: per-frame updates by priority (lower first, then order
// of scheduling), then timers in order of scheduling.
//
// Timer rule: `interval` seconds between calls (0 = every tick), the first
// call after `delay` seconds when delay > 0, else after one interval; then
// `repeat` more calls (kRepeatForever: no end), after which the timer is
// gone. Time past a call carries over to the next, and a timer calls at most
// once per tick. The callback gets the seconds since its previous call (or
// since it was scheduled).
//
// Safety: updates and timers added during a tick start next tick; one
// removed during a tick never runs again, not even later in the same tick.
// The owner is retained while its update or callback runs. Owners must be
// unscheduled before they die (Node's cleanup and destructor do it).
//
// Pausing is per owner: a paused owner's updates and timers are skipped and
// its timers' clocks stand still.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- per-frame updates -------------------------------------------------------
    // Calls owner->update(dt) every tick. Scheduling again changes the priority.
    void scheduleUpdate(Node* owner, int priority, bool paused);
    void unscheduleUpdate(Node* owner);
    bool isUpdateScheduled(const Node* owner) const;

    // --- timers (seconds) ----------------------------------------------------------
    // `owner` may be nullptr for engine-level timers. Scheduling a key that
    // is already scheduled for the owner only changes its interval.
    // `paused` applies when the owner has nothing scheduled yet (Node passes
    // its own paused state).
    void schedule(Node* owner, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Node* owner, const std::string& key);
    bool isScheduled(const Node* owner, const std::string& key) const;
    // Every timer and the update of `owner`; forgets its paused state.
    void unscheduleAll(Node* owner);

    // --- pausing -------------------------------------------------------------------
    void pauseTarget(Node* owner);
    void resumeTarget(Node* owner);
    bool isTargetPaused(const Node* owner) const;

    void tick(float dt);
    // Updates and timer callbacks called so far (the director tells from it
    // whether a tick may have changed anything).
    std::uint64_t callsMade() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
