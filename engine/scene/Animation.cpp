/*
 * Fills an Animation with sprite frames held by reference; a list of frames and a frame cut from a
 * texture both go through addSpriteFrame().
 */
#include "engine/scene/Animation.h"

#include <cassert>

#include "engine/scene/SpriteFrame.h"

namespace eng {

Animation* Animation::create() { return makeAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
    return makeAutoreleased<Animation>(frames, delayPerFrame, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    delay_ = delayPerFrame;
    // Zero becomes 1 here, while setLoops() stores it unchanged and duration() allows for it.
    loops_ = loops == 0 ? 1 : loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    assert(frame && "addSpriteFrame(nullptr)");
    // With asserts compiled out a null frame is skipped, so frames() holds no null.
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithTexture(Texture* texture, const Rect& rectPixels) {
    addSpriteFrame(SpriteFrame::create(texture, rectPixels));
}

}  // namespace eng
