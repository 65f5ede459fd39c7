// Animate: plays an Animation's frames on a Sprite.
//
// Each frame shows for the animation's delay per frame, through its loop
// count; one step shows the frame that was current during the time the step
// covered, so every frame stays up for the same number of ticks, also when
// repeated forever. At the end the sprite keeps the last frame, or gets back
// the frame it had before when the animation says so. On a node that is not
// a sprite it does nothing (logged).
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public FiniteTimeAction {
public:
    // nullptr (logged) when `animation` is null.
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

    Animation* animation() const { return animation_; }

protected:
    explicit Animate(Animation* animation);
    void applyElapsed(TimeUnits elapsed) override;

private:
    Ptr<Animation> animation_;
    TimeUnits frameUnits_ = 0;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    Ptr<SpriteFrame> originalFrame_;
    long shownFrame_ = -1;
};

}  // namespace eng
