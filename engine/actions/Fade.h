// FadeTo, FadeIn, FadeOut: change a node's opacity (0 = clear, 255 = opaque).
#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Fades from the opacity at the start to `opacity`, rounding to whole steps.
class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, unsigned char opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    FadeTo(float duration, unsigned char opacity) : FiniteTimeAction(duration), end_(opacity) {}

private:
    unsigned char end_;
    unsigned char start_ = 255;
};

// To fully opaque; reverse is FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// To fully clear; reverse is FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace eng
