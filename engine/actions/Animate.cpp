/*
 * Shows an Animation's frames on a sprite by working out, from the elapsed units, which frame is
 * due. Starting looks up the sprite and, if the animation asks for it, saves the current frame;
 * stop() puts that frame back, whether the action finished or was cut short.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {
namespace {

// A loop count of 0 plays once.
unsigned loopCount(const Animation& animation) { return std::max(animation.loops(), 1u); }

}  // namespace

Animate::Animate(Animation* animation)
    : FiniteTimeAction(0), animation_(animation), frameUnits_(toTimeUnits(animation->delayPerUnit())) {
    frameUnits_ = std::max<TimeUnits>(0, frameUnits_);
    // Built from whole units, so the end falls exactly on a frame boundary: 4 frames of 10 units
    // in 2 loops last 80.
    setDurationUnits(frameUnits_ * TimeUnits(animation->frames().size()) * loopCount(*animation));
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        ENG_LOG_ERROR("Animate: no animation given");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) ENG_LOG_WARN("Animate: the node '%s' is not a sprite", target->name().c_str());
    originalFrame_ = (sprite_ && animation_->restoreOriginalFrame()) ? sprite_->spriteFrame() : nullptr;
    // Matches no index, so the first step sets a frame even when it is frame 0.
    shownFrame_ = -1;
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_.reset();
    FiniteTimeAction::stop();
}

void Animate::update(float t) { applyElapsed(elapsedAt(t)); }

void Animate::applyElapsed(TimeUnits elapsed) {
    const auto& frames = animation_->frames();
    if (!sprite_ || frames.empty()) return;
    long index = long(frames.size()) - 1;
    if (frameUnits_ > 0 && elapsed < durationUnits()) {
        // Frame i covers the times (i x delay, (i + 1) x delay] of its loop.
        TimeUnits loop = frameUnits_ * TimeUnits(frames.size());
        // Taking 1 off puts a boundary in the frame that ends there. With 3 frames of 10 units,
        // elapsed 10 gives frame 0, 11 gives frame 1, 30 gives frame 2, and 31 wraps to frame 0 if
        // another loop follows.
        TimeUnits inLoop = elapsed == 0 ? 0 : (elapsed - 1) % loop;
        index = std::min(index, long(inLoop / frameUnits_));
    }
    if (index == shownFrame_) return;
    shownFrame_ = index;
    sprite_->setSpriteFrame(frames[std::size_t(index)].get());
}

// The copy shares this Animation and works out the same duration from it.
Animate* Animate::clone() const { return create(animation_); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->frames().rbegin(); it != animation_->frames().rend(); ++it)
        frames.push_back(it->get());
    Animation* backwards = Animation::create(frames, animation_->delayPerUnit(), animation_->loops());
    if (!backwards) return nullptr;
    backwards->setRestoreOriginalFrame(animation_->restoreOriginalFrame());
    return create(backwards);
}

}  // namespace eng
