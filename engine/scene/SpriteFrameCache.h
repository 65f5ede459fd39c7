// SpriteFrameCache: sprite frames by name (sheet loaders add, sprites look up).
//
// The cache retains its frames. Adding a name that is already there replaces
// the old frame (the later sheet wins) and logs it at debug level.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/NameMap.h"

namespace eng {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr when no frame has that name.
    SpriteFrame* getSpriteFrame(std::string_view name) const;
    void removeSpriteFrame(std::string_view name);
    void removeAll();
    std::size_t size() const { return frames_.size(); }

private:
    NameMap<Ptr<SpriteFrame>> frames_;
};

}  // namespace eng
