/*
 * Runs its parts in parallel: update() turns progress into elapsed units and applyElapsed()
 * advances each running part to that same time. A part is stopped as soon as its own duration has
 * passed, while longer ones go on. Its running flag ensures it is neither advanced nor stopped
 * again in that run.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = autoreleased(new Spawn());
    for (FiniteTimeAction* action : actions) spawn->add(action);
    return spawn;
}

void Spawn::add(FiniteTimeAction* action) {
    if (!action) {
        ENG_LOG_ERROR("Spawn: skipping a null action");
        return;
    }
    parts_.push_back({Ptr<FiniteTimeAction>(action), false});
    // The longest part sets the length: parts of 60000 and 90000 units give 90000.
    setDurationUnits(std::max(durationUnits(), action->durationUnits()));
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (Part& part : parts_) {
        part.action->startWithTarget(target);
        part.running = true;
    }
}

void Spawn::stop() {
    for (Part& part : parts_) {
        if (part.running) part.action->stop();
        part.running = false;
    }
    FiniteTimeAction::stop();
}

void Spawn::update(float t) { applyElapsed(elapsedAt(t)); }

void Spawn::applyElapsed(TimeUnits time) {
    // After a restart the flags belong to the new run, so finishing this loop could stop its
    // parts.
    const unsigned run = runId();
    for (Part& part : parts_) {
        if (!part.running) continue;
        part.action->advanceTo(time);
        if (runId() != run) return;  // a call-back stopped or restarted us
        if (time >= part.action->durationUnits()) {
            part.action->stop();
            part.running = false;
        }
    }
}

Spawn* Spawn::clone() const {
    auto* copy = autoreleased(new Spawn());
    for (const Part& part : parts_) copy->add(part.action->clone());
    return copy;
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const Part& part : parts_) {
        FiniteTimeAction* back = part.action->reverse();
        // add() would skip a null, and the reverse would silently lack a part.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace eng
