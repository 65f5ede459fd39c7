/*
 * Reshapes the progress given to a wrapped action. The pure functions compute the curves: each
 * family defines just its In shape, and the other two shapes are mirrored or joined from it. The
 * wrapper takes on the wrapped action's length, starts and stops it with itself, and on update
 * passes it eased rather than linear progress.
 */
#include "engine/actions/Ease.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutFactor = 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;
constexpr float kPi = std::numbers::pi_v<float>;

// Adjacent hops meet at the same height. At t = 1 the last hop has t - 2.625 / 2.75 = 0.04545,
// whose square times 7.5625 is 0.015625, and adding 0.984375 gives 1.
float bounceOut(float t) {
    // Four parabolic hops, each lower than the one before.
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) { t -= 1.5f / w; return k * t * t + 0.75f; }
    if (t < 2.5f / w) { t -= 2.25f / w; return k * t * t + 0.9375f; }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

// The In shape of each curve; Out and InOut are built from it.
float easeIn(EaseCurve curve, float t, float parameter) {
    switch (curve) {
        case EaseCurve::Power: return std::pow(t, parameter);
        case EaseCurve::Sine: return 1 - std::cos(t * kPi / 2);
        // 1023 is 2^10 - 1, so the curve runs from 0 to 1; halfway it is 31 / 1023, about 0.03.
        case EaseCurve::Exponential: return (std::exp2(10 * t) - 1) / 1023;
        // Negative while t is below parameter / (parameter + 1), about 0.63 with the default: the
        // action first backs away from its goal.
        case EaseCurve::Back: return t * t * ((parameter + 1) * t - parameter);
        case EaseCurve::Bounce: return 1 - bounceOut(1 - t);
        case EaseCurve::Elastic: {
            float u = t - 1;
            return -std::exp2(10 * u) * std::sin((u - parameter / 4) * 2 * kPi / parameter);
        }
    }
    return t;
}

}  // namespace

float defaultEaseParameter(EaseCurve curve, EaseShape shape) {
    bool inOut = shape == EaseShape::InOut;
    switch (curve) {
        case EaseCurve::Back: return inOut ? kBackOvershoot * kBackInOutFactor : kBackOvershoot;
        case EaseCurve::Elastic: return inOut ? kElasticInOutPeriod : kElasticPeriod;
        case EaseCurve::Power: return 2;
        default: return 0;
    }
}

// The ends are returned as constants because the curve formulas may miss 0 or 1 by a rounding
// step. InOut squeezes the In curve into each half: Power 2 at t = 0.75 gives 1 - 0.5^2 / 2 =
// 0.875.
float easeValue(EaseCurve curve, EaseShape shape, float t, float parameter) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (shape) {
        case EaseShape::In: return easeIn(curve, t, parameter);
        case EaseShape::Out: return 1 - easeIn(curve, 1 - t, parameter);
        case EaseShape::InOut:
            if (t < 0.5f) return easeIn(curve, 2 * t, parameter) / 2;
            return 1 - easeIn(curve, 2 * (1 - t), parameter) / 2;
    }
    return t;
}

ActionEase::ActionEase(FiniteTimeAction* inner, EaseCurve curve, EaseShape shape, float parameter)
    : FiniteTimeAction(0), inner_(inner), curve_(curve), shape_(shape), parameter_(parameter) {
    // Copied in time units, so the length isn't converted to seconds and back.
    setDurationUnits(inner->durationUnits());
}

ActionEase* ActionEase::create(FiniteTimeAction* inner, EaseCurve curve, EaseShape shape,
                               float parameter) {
    assert(inner && "an ease needs an action");
    if (!inner) return nullptr;
    return autoreleased(new ActionEase(inner, curve, shape, parameter));
}

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

// The value passed on can lie below 0 or above 1 with Back and Elastic, so the wrapped action's
// update must cope with that.
void ActionEase::update(float t) { inner_->update(easeValue(curve_, shape_, t, parameter_)); }

ActionEase* ActionEase::clone() const { return create(inner_->clone(), curve_, shape_, parameter_); }

ActionEase* ActionEase::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    if (!back) return nullptr;
    // Running a curve backwards swaps its slow end, so the mirrored shape retraces the original
    // timing; InOut is its own mirror.
    EaseShape mirrored = shape_ == EaseShape::In    ? EaseShape::Out
                         : shape_ == EaseShape::Out ? EaseShape::In
                                                    : EaseShape::InOut;
    return create(back, curve_, mirrored, parameter_);
}

}  // namespace eng
