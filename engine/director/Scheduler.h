// Scheduler: per-frame updates, interval timers and one-shot timers, by owner.
//
// Owned by the Director; Node's scheduling methods forward here. Every tick
// advances by exactly dt = 1/60 s. Order within a tick: per-frame updates by
// priority (lower first, then order of scheduling), then timers in order of
// scheduling. Timers added or removed during a tick take effect safely: a
// removed timer never fires afterwards, an added one starts next tick.
#pragma once

#include <functional>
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

    // Calls owner->update(dt) every tick.
    void scheduleUpdate(Node* owner, int priority, bool paused);
    void unscheduleUpdate(Node* owner);

    // See Node::schedule. `owner` may be nullptr for engine-level timers.
    void schedule(Node* owner, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Node* owner, const std::string& key);
    bool isScheduled(const Node* owner, const std::string& key) const;
    void unscheduleAll(Node* owner);

    void pauseTarget(Node* owner);
    void resumeTarget(Node* owner);
    bool isTargetPaused(const Node* owner) const;

    void tick(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
