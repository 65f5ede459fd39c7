// The shapes of the timed actions: where a node is at a given tick.
#include <cmath>
#include <numbers>

#include "engine/actions/Blink.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "TickFixture.h"

using namespace eng;

namespace {
// Single precision, so that the closed forms below are worked out in float, the type in which the
// expected values are kept.
constexpr float kPi = std::numbers::pi_v<float>;
}

using ActionMath = TickFixture;

// A one-second move takes 60 ticks: the first already covers 1/60 of the way, after 59 it is still
// running short of its goal, and the 60th ends it. The odd fractions make rounding errors likely
// to show.
TEST_F(ActionMath, MoveByAdvancesOnTheFirstTickAndEndsExactlyOnTheLast) {
    Node* node = addNode({10.3f, -4.7f});
    node->runAction(MoveBy::create(1.0f, {60.1f, 33.3f}));
    ticks(1);
    EXPECT_NEAR(node->position().x, 10.3f + 60.1f / 60, 1e-4);
    ticks(58);
    EXPECT_EQ(node->runningActionCount(), 1u);
    EXPECT_LT(node->position().x, 10.3f + 60.1f);
    ticks(1);
    EXPECT_EQ(node->runningActionCount(), 0u);
    // Compared without tolerance: the end must equal the single float sum of start and offset, not
    // what sixty rounded steps add up to.
    EXPECT_EQ(node->position(), Vec2(10.3f, -4.7f) + Vec2(60.1f, 33.3f));
}

TEST_F(ActionMath, MoveToLandsExactlyOnItsPointFromAnyStart) {
    Node* node = addNode({0.1f, 0.7f});
    // In float, start + (goal - start) need not give the goal back, so the exact comparison asks
    // for the goal itself on the last tick.
    node->runAction(MoveTo::create(0.5f, {0.3f, -1.9f}));
    ticks(30);
    EXPECT_EQ(node->position(), Vec2(0.3f, -1.9f));
}

// The move adds its share each tick instead of writing start plus progress. Thus x is 30 + 5 + 30
// = 65 and y keeps its 7; an action that set absolute positions would end on (60, 0).
TEST_F(ActionMath, MoveByAddsToMotionFromElsewhere) {
    Node* node = addNode({0, 0});
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    ticks(30);
    node->setPositionY(node->position().y + 7);  // game code moves it meanwhile
    node->setPositionX(node->position().x + 5);
    ticks(30);
    EXPECT_EQ(node->position(), Vec2(65, 7));
}

// The arc is added to the straight path. At half time the path gives (120, 55) and the arc another
// 30; at the end the arc is 0 and only the offset (40, 10) remains.
TEST_F(ActionMath, JumpRisesByItsHeightMidHopAndEndsExactly) {
    Node* node = addNode({100, 50});
    node->runAction(JumpBy::create(1.0f, {40, 10}, 30, 1));
    ticks(30);  // f = 1/2: 4f(1 - f) = 1
    EXPECT_NEAR(node->position().x, 120, 1e-4);
    EXPECT_NEAR(node->position().y, 55 + 30, 1e-4);
    ticks(30);
    EXPECT_EQ(node->position(), Vec2(140, 60));
}

TEST_F(ActionMath, SeveralHopsTouchDownBetweenHops) {
    Node* node = addNode({0, 0});
    // Tick 12 is the middle of the first hop and tick 24 its landing, a third of the way along: x
    // = 72 / 3 = 24.
    node->runAction(JumpBy::create(1.2f, {72, 0}, 20, 3));  // 24 ticks per hop
    ticks(12);
    EXPECT_NEAR(node->position().y, 20, 1e-4);
    ticks(12);
    EXPECT_NEAR(node->position().y, 0, 1e-4);
    EXPECT_NEAR(node->position().x, 24, 1e-4);
    ticks(48);
    EXPECT_EQ(node->position(), Vec2(72, 0));
}

TEST_F(ActionMath, DownThenUpLeapDipsAndPeaksAtTheThreeEighthsPoints) {
    // A leap of V: down-arc jump up by V, then up-arc jump down by V. Each
    // jump lasts 96 ticks, so f = 3/8 falls on tick 36.
    const float v = 64;
    Node* node = addNode({0, 0});
    node->runAction(Sequence::create(JumpBy::create(1.6f, {0, v}, -v, 1),
                                     JumpBy::create(1.6f, {0, -v}, v, 1)));
    float lowest = 0, highest = 0;
    // Two jumps of 96 ticks, sampled after each tick because the turning points lie inside the
    // jumps.
    for (int i = 0; i < 192; ++i) {
        ticks(1);
        lowest = std::min(lowest, node->position().y);
        highest = std::max(highest, node->position().y);
    }
    // The first jump follows y = v(4f^2 - 3f), which at f = 3/8 is -0.5625v = -36. The second
    // follows y = v(1 + 3f - 4f^2), which there is 1.5625v = 100.
    EXPECT_NEAR(lowest, -0.5625f * v, 1e-3);
    EXPECT_NEAR(highest, 1.5625f * v, 1e-3);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

// Three actions run side by side on different properties. Each must finish on its exact value, so
// the last checks have no tolerance and the scale is compared with the same float product of start
// and factor.
TEST_F(ActionMath, ScaleRotateAndFadeEndExactlyOnTheirTargets) {
    Node* node = addNode();
    node->setScale(1.3f);
    node->setRotation(350);
    node->setOpacity(200);
    node->runAction(ScaleBy::create(0.5f, 0.7f, 3.1f));
    // From 350 to 10 the short way is +20 degrees, so half time reads 360; the long way would read
    // 180. The end must be 10, not the equivalent 370.
    node->runAction(RotateTo::create(0.5f, 10));
    node->runAction(FadeTo::create(0.5f, 17));
    ticks(15);
    EXPECT_NEAR(node->rotation(), 360, 1e-3) << "turns the short way, through 360";
    ticks(15);
    EXPECT_EQ(node->scaleX(), 1.3f * 0.7f);
    EXPECT_EQ(node->scaleY(), 1.3f * 3.1f);
    EXPECT_EQ(node->rotation(), 10);
    EXPECT_EQ(node->opacity(), 17);
}

TEST_F(ActionMath, FadeOutPassesHalfwayAtHalfTime) {
    Node* node = addNode();
    node->runAction(FadeOut::create(1.0f));
    ticks(30);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding in either direction.
    EXPECT_NEAR(node->opacity(), 128, 1);
    ticks(30);
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionMath, BlinkTogglesTimesAndRestoresVisibility) {
    Node* node = addNode();
    node->runAction(Blink::create(1.0f, 5));  // 12 ticks per blink
    int hiddenTicks = 0, changes = 0;
    bool wasVisible = true;
    // Stops one tick short of the end so that the counts cover only the blinking; tick 60, which
    // ends the action, is checked separately.
    for (int i = 0; i < 59; ++i) {
        ticks(1);
        hiddenTicks += !node->isVisible();
        changes += node->isVisible() != wasVisible;
        wasVisible = node->isVisible();
    }
    EXPECT_EQ(hiddenTicks, 30);
    EXPECT_EQ(changes, 10);  // five hides, five shows, six ticks each
    ticks(1);
    EXPECT_TRUE(node->isVisible());

    Node* hidden = addNode();
    hidden->setVisible(false);
    Action* blink = hidden->runAction(Blink::create(1.0f, 2));
    // Two blinks in 60 ticks give 30 each, hidden for the first 15, so the node shows at tick 20.
    // Without that check, finding it hidden after the stop would prove nothing.
    ticks(20);
    EXPECT_TRUE(hidden->isVisible());
    hidden->stopAction(blink);
    EXPECT_FALSE(hidden->isVisible()) << "stopping early restores the visibility";
}

// One row of the mid-value table: easeValue() at time 0.5 must come within 1e-5 of atHalf.
struct EaseCase {
    EaseCurve curve;
    EaseShape shape;
    float atHalf;  // from the closed form of the curve
};

// Checked without tolerance for all 18 pairs of curve and shape, because the eased moves below are
// expected to land exactly on their end points, even with a curve that overshoots.
TEST(Ease, EveryCurveIsExactlyZeroAndOneAtItsEnds) {
    for (EaseCurve curve : {EaseCurve::Power, EaseCurve::Sine, EaseCurve::Exponential,
                            EaseCurve::Back, EaseCurve::Bounce, EaseCurve::Elastic}) {
        for (EaseShape shape : {EaseShape::In, EaseShape::Out, EaseShape::InOut}) {
            float p = defaultEaseParameter(curve, shape);
            EXPECT_EQ(easeValue(curve, shape, 0, p), 0) << int(curve) << "/" << int(shape);
            EXPECT_EQ(easeValue(curve, shape, 1, p), 1) << int(curve) << "/" << int(shape);
        }
    }
}

// The in-out shapes pass through 0.5 by symmetry, and power-out mirrors power-in: 1 - 0.125 =
// 0.875. The exponential row is (2^5 - 1) / 1023, about 0.03. Back-in is negative here, about
// -0.088, as it first pulls away from the goal.
TEST(Ease, MidValuesFollowTheirCurves) {
    const EaseCase cases[] = {
        {EaseCurve::Sine, EaseShape::In, 1 - std::cos(kPi / 4)},
        {EaseCurve::Sine, EaseShape::Out, std::sin(kPi / 4)},
        {EaseCurve::Sine, EaseShape::InOut, 0.5f},
        {EaseCurve::Power, EaseShape::In, 0.125f},   // rate 3: 0.5^3
        {EaseCurve::Power, EaseShape::Out, 0.875f},
        {EaseCurve::Power, EaseShape::InOut, 0.5f},
        {EaseCurve::Exponential, EaseShape::In, (std::sqrt(1024.0f) - 1) / 1023},
        {EaseCurve::Bounce, EaseShape::Out, 0.765625f},
        {EaseCurve::Back, EaseShape::In, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    };
    for (const EaseCase& c : cases) {
        // The power rows are worked out for rate 3, so that rate is passed explicitly and they do
        // not depend on the default.
        float p = c.curve == EaseCurve::Power ? 3 : defaultEaseParameter(c.curve, c.shape);
        EXPECT_NEAR(easeValue(c.curve, c.shape, 0.5f, p), c.atHalf, 1e-5) << int(c.curve) << "/" << int(c.shape);
    }
}

// The largest x is tracked on each of the 24 ticks, because the final position alone cannot show
// that the move went past 105 and came back.
TEST_F(ActionMath, BackOutOvershootsThenSettlesExactly) {
    Node* node = addNode({5, 0});
    node->runAction(EaseBackOut::create(MoveBy::create(0.4f, {100, 0})));
    float furthest = 0;
    for (int i = 0; i < 24; ++i) {
        ticks(1);
        furthest = std::max(furthest, node->position().x);
    }
    EXPECT_GT(furthest, 105.5f);
    EXPECT_EQ(node->position(), Vec2(105, 0));
}

TEST_F(ActionMath, EasedMoveIsSlowFirstWithSineIn) {
    Node* node = addNode();
    node->runAction(EaseSineIn::create(MoveBy::create(1.0f, {0, -100})));
    ticks(30);
    // 1 - cos(pi/4) is about 0.293, so at half time the node is near -29.3, where an even move
    // would be at -50.
    EXPECT_NEAR(node->position().y, -100 * (1 - std::cos(kPi / 4)), 1e-3);
    ticks(30);
    EXPECT_EQ(node->position().y, -100);
}
