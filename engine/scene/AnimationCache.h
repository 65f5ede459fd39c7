// AnimationCache: animations by name, kept (retained) until removed.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/NameMap.h"

namespace eng {

class Animation;

class AnimationCache {
public:
    static AnimationCache& instance();

    // Replaces any animation already under `name`.
    void addAnimation(Animation* animation, const std::string& name);
    // nullptr when none has that name.
    Animation* getAnimation(std::string_view name) const;
    void removeAnimation(std::string_view name);
    void removeAll();
    std::size_t size() const { return animations_.size(); }

private:
    NameMap<Ptr<Animation>> animations_;
};

}  // namespace eng
