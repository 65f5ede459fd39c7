// Easing: wrappers that reshape an action's progress curve.
//
// A curve family (sine, power, ...) comes in three shapes: In (starts slow),
// Out (the In curve mirrored: ends slow) and InOut (In for the first half,
// Out for the second). Every curve is exactly 0 at t = 0 and exactly 1 at
// t = 1, so an eased action still ends exactly where the plain one does;
// Back and Elastic overshoot in between.
//
// Shorthands below, e.g. EaseSineIn::create(MoveBy::create(1, {0, 50})).
#pragma once

#include "engine/actions/Action.h"

namespace eng {

enum class EaseCurve { Power, Sine, Exponential, Back, Bounce, Elastic };
enum class EaseShape { In, Out, InOut };

// The curve's parameter: Power its exponent (rate), Back its overshoot
// (default 1.70158, InOut 1.70158 x 1.525), Elastic its period in progress
// units (default 0.3, InOut 0.45); the others take none.
float defaultEaseParameter(EaseCurve curve, EaseShape shape);
// The eased progress for t in [0, 1].
float easeValue(EaseCurve curve, EaseShape shape, float t, float parameter);

class ActionEase : public FiniteTimeAction {
public:
    static ActionEase* create(FiniteTimeAction* inner, EaseCurve curve, EaseShape shape,
                              float parameter);
    static ActionEase* create(FiniteTimeAction* inner, EaseCurve curve, EaseShape shape) {
        return create(inner, curve, shape, defaultEaseParameter(curve, shape));
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override;
    // The inner action reversed, with In and Out swapped.
    ActionEase* reverse() const override;

    FiniteTimeAction* innerAction() const { return inner_; }

protected:
    ActionEase(FiniteTimeAction* inner, EaseCurve curve, EaseShape shape, float parameter);

private:
    Ptr<FiniteTimeAction> inner_;
    EaseCurve curve_;
    EaseShape shape_;
    float parameter_;
};

// --- shorthands ----------------------------------------------------------------
#define ENG_EASE_SHORTHAND(Name, Curve, Shape)                                       \
    struct Name {                                                                    \
        static ActionEase* create(FiniteTimeAction* inner) {                         \
            return ActionEase::create(inner, EaseCurve::Curve, EaseShape::Shape);    \
        }                                                                            \
    };
#define ENG_EASE_SHORTHAND_WITH(Name, Curve, Shape, Parameter)                        \
    struct Name {                                                                    \
        static ActionEase* create(FiniteTimeAction* inner) {                         \
            return ActionEase::create(inner, EaseCurve::Curve, EaseShape::Shape);    \
        }                                                                            \
        static ActionEase* create(FiniteTimeAction* inner, float Parameter) {        \
            return ActionEase::create(inner, EaseCurve::Curve, EaseShape::Shape,     \
                                      Parameter);                                    \
        }                                                                            \
    };

// EaseIn/Out/InOut take the exponent: EaseIn::create(action, 2) is t squared.
struct EaseIn {
    static ActionEase* create(FiniteTimeAction* inner, float rate) {
        return ActionEase::create(inner, EaseCurve::Power, EaseShape::In, rate);
    }
};
struct EaseOut {
    static ActionEase* create(FiniteTimeAction* inner, float rate) {
        return ActionEase::create(inner, EaseCurve::Power, EaseShape::Out, rate);
    }
};
struct EaseInOut {
    static ActionEase* create(FiniteTimeAction* inner, float rate) {
        return ActionEase::create(inner, EaseCurve::Power, EaseShape::InOut, rate);
    }
};
ENG_EASE_SHORTHAND(EaseSineIn, Sine, In)
ENG_EASE_SHORTHAND(EaseSineOut, Sine, Out)
ENG_EASE_SHORTHAND(EaseSineInOut, Sine, InOut)
ENG_EASE_SHORTHAND(EaseExponentialIn, Exponential, In)
ENG_EASE_SHORTHAND(EaseExponentialOut, Exponential, Out)
ENG_EASE_SHORTHAND(EaseExponentialInOut, Exponential, InOut)
ENG_EASE_SHORTHAND(EaseBounceIn, Bounce, In)
ENG_EASE_SHORTHAND(EaseBounceOut, Bounce, Out)
ENG_EASE_SHORTHAND(EaseBounceInOut, Bounce, InOut)
ENG_EASE_SHORTHAND_WITH(EaseBackIn, Back, In, overshoot)
ENG_EASE_SHORTHAND_WITH(EaseBackOut, Back, Out, overshoot)
ENG_EASE_SHORTHAND_WITH(EaseBackInOut, Back, InOut, overshoot)
ENG_EASE_SHORTHAND_WITH(EaseElasticIn, Elastic, In, period)
ENG_EASE_SHORTHAND_WITH(EaseElasticOut, Elastic, Out, period)
ENG_EASE_SHORTHAND_WITH(EaseElasticInOut, Elastic, InOut, period)

#undef ENG_EASE_SHORTHAND
#undef ENG_EASE_SHORTHAND_WITH

}  // namespace eng
