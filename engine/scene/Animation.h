// Animation: the frames of a frame-by-frame animation and how to play them.
//
// Data only; the frame-animation action plays it on a sprite. Every frame
// shows for `delayPerUnit()` seconds; one loop lasts frames x delay seconds.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
// Complete: the frames are held by Ptr, whose release every compiler must see.
#include "engine/scene/SpriteFrame.h"

namespace eng {

class Texture;

class Animation : public Ref {
public:
    static Animation* create();
    // `delayPerFrame` in seconds; `loops` times through the frames (0 counts as 1).
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                             unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame cut from `texture`: rectangle in pixels, origin top-left, y down.
    void addSpriteFrameWithTexture(Texture* texture, const Rect& rectPixels);
    const std::vector<Ptr<SpriteFrame>>& frames() const { return frames_; }

    float delayPerUnit() const { return delay_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    unsigned loops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite gets back the frame it showed before, when the animation ends.
    bool restoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // Seconds for all loops.
    float duration() const { return float(frames_.size()) * delay_ * float(loops_ == 0 ? 1 : loops_); }

private:
    std::vector<Ptr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace eng
