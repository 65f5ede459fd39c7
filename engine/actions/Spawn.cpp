#include "engine/actions/Spawn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    for (FiniteTimeAction* action : actions) spawn->add(action);
    spawn->autorelease();
    return spawn;
}

void Spawn::add(FiniteTimeAction* action) {
    if (!action) {
        ENG_LOG_ERROR("Spawn: skipping a null action");
        return;
    }
    parts_.push_back({Ptr<FiniteTimeAction>(action), false});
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

void Spawn::update(float t) {
    applyElapsed(std::llround(double(std::clamp(t, 0.0f, 1.0f)) * double(durationUnits())));
}

void Spawn::applyElapsed(TimeUnits time) {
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
    auto* copy = new Spawn();
    for (const Part& part : parts_) copy->add(part.action->clone());
    copy->autorelease();
    return copy;
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const Part& part : parts_) {
        FiniteTimeAction* back = part.action->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace eng
