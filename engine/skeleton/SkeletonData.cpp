/*
 * Looks up a skeleton's parts by name. Each list is scanned from the front, so the first of two
 * equal names wins, while a skin's attachments sit in a map keyed by slot and name. A miss gives
 * -1 or nullptr, which callers must test before they index or dereference.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng {

// The pointer leads into the map's own node, so adding other attachments leaves it valid.
const Attachment* Skin::find(int slot, const std::string& attachmentName) const {
    auto found = attachments.find({slot, attachmentName});
    return found == attachments.end() ? nullptr : &found->second;
}

int SkeletonData::findBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : skins)
        if (skin->name == name) return skin.get();
    return nullptr;
}

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const SkeletonAnimation& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

const SkeletonEvent* SkeletonData::findEvent(const std::string& name) const {
    for (const SkeletonEvent& event : events)
        if (event.name == name) return &event;
    return nullptr;
}

}  // namespace eng
