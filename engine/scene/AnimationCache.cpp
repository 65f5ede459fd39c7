/*
 * Keeps one process-wide table of animations by name, whose entries hold a reference until they
 * are replaced or removed. Removing an unknown name does nothing.
 */
#include "engine/scene/AnimationCache.h"

#include <cassert>

#include "engine/scene/Animation.h"

namespace eng {

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    assert(animation && "addAnimation(nullptr)");
    if (animation) animations_.insert_or_assign(name, Ptr<Animation>(animation));
}

Animation* AnimationCache::getAnimation(std::string_view name) const {
    auto it = animations_.find(name);
    // The pointer is borrowed: a caller that needs the animation after its removal must retain it.
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(std::string_view name) {
    auto it = animations_.find(name);
    if (it != animations_.end()) animations_.erase(it);
}

void AnimationCache::removeAll() { animations_.clear(); }

}  // namespace eng
