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
// units (default 0.3, InOut 0.45); the others ignore it. Power defaults to 2.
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
// EaseX::create(action) with the curve's default parameter, or
// EaseX::create(action, parameter): EaseIn::create(action, 3) is t cubed.
template <EaseCurve Curve, EaseShape Shape>
struct EaseWith {
    static ActionEase* create(FiniteTimeAction* inner) { return ActionEase::create(inner, Curve, Shape); }
    static ActionEase* create(FiniteTimeAction* inner, float parameter) {
        return ActionEase::create(inner, Curve, Shape, parameter);
    }
};

using EaseIn = EaseWith<EaseCurve::Power, EaseShape::In>;
using EaseOut = EaseWith<EaseCurve::Power, EaseShape::Out>;
using EaseInOut = EaseWith<EaseCurve::Power, EaseShape::InOut>;
using EaseSineIn = EaseWith<EaseCurve::Sine, EaseShape::In>;
using EaseSineOut = EaseWith<EaseCurve::Sine, EaseShape::Out>;
using EaseSineInOut = EaseWith<EaseCurve::Sine, EaseShape::InOut>;
using EaseExponentialIn = EaseWith<EaseCurve::Exponential, EaseShape::In>;
using EaseExponentialOut = EaseWith<EaseCurve::Exponential, EaseShape::Out>;
using EaseExponentialInOut = EaseWith<EaseCurve::Exponential, EaseShape::InOut>;
using EaseBackIn = EaseWith<EaseCurve::Back, EaseShape::In>;
using EaseBackOut = EaseWith<EaseCurve::Back, EaseShape::Out>;
using EaseBackInOut = EaseWith<EaseCurve::Back, EaseShape::InOut>;
using EaseBounceIn = EaseWith<EaseCurve::Bounce, EaseShape::In>;
using EaseBounceOut = EaseWith<EaseCurve::Bounce, EaseShape::Out>;
using EaseBounceInOut = EaseWith<EaseCurve::Bounce, EaseShape::InOut>;
using EaseElasticIn = EaseWith<EaseCurve::Elastic, EaseShape::In>;
using EaseElasticOut = EaseWith<EaseCurve::Elastic, EaseShape::Out>;
using EaseElasticInOut = EaseWith<EaseCurve::Elastic, EaseShape::InOut>;

}  // namespace eng
