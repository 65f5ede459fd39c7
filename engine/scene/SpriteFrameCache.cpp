/*
 * Keeps one map from names to frames for the whole process. Several names may share a frame, and
 * removing one drops only that entry's reference.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    assert(frame && "addSpriteFrame(nullptr)");
    if (!frame) return;
    // An existing entry is left untouched here, which is how a repeated name is noticed before its
    // frame is replaced.
    auto [it, added] = frames_.try_emplace(name, frame);
    if (!added) {
        ENG_LOG_DEBUG("sprite frame \"%s\" defined again: the later one replaces it", name.c_str());
        it->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrame(std::string_view name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed: the map keeps its own reference.
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrame(std::string_view name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) frames_.erase(it);
}

void SpriteFrameCache::removeAll() { frames_.clear(); }

}  // namespace eng
