/*
 * Checks how AnimationState turns keyed data and elapsed time into a Skeleton's pose:
 * interpolation, looping, crossfades, queued switches, time scale and events. The tests follow one
 * path: get skeleton data, set an animation, advance time with update, write the pose with apply,
 * then compare bones and slots. World positions and vertices also need updateWorldTransform after
 * apply, while events and track time need update alone. The Playback tests use the hero data; the
 * others read small JSON skeletons with so few keys that the expected numbers can be worked out by
 * hand.
 */
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SkeletonFixture.h"

namespace eng {
namespace {

constexpr float kTolerance = 1e-3f;

class Playback : public testing::Test {
protected:
    // The data is declared first because members are built in declaration order, and both the
    // skeleton and the state are constructed from it.
    std::shared_ptr<const SkeletonData> data = test::heroData();
    Skeleton skeleton{data};
    AnimationState state{data};

    // The name must be a bone of the hero data, since the lookup result is used directly as an
    // index. The reference shows the pose last applied.
    const Bone& bone(const char* name) {
        return skeleton.bones()[std::size_t(data->findBone(name))];
    }
    // The order matters: update moves the clock, apply writes local bone and slot values for that
    // time, and only then can the world transforms be computed from them.
    void step(float seconds) {
        state.update(seconds);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
};

TEST_F(Playback, LinearRotateAndSteppedTranslate) {
    ASSERT_TRUE(state.setAnimation("wave", false));
    step(0.5f);
    EXPECT_NEAR(bone("arm").rotation, 135, kTolerance);
    EXPECT_NEAR(bone("root").x, 0, kTolerance);  // stepped: holds the first key
    // The arm's origin is at x 10 and the hand lies 20 out along it, so at 135 degrees the hand is
    // at (10 + 20 cos 135, 20 sin 135), which is (10 - r, r).
    const float r = 20 * std::sqrt(0.5f);
    EXPECT_NEAR(bone("hand").worldX, 10 - r, kTolerance);
    EXPECT_NEAR(bone("hand").worldY, r, kTolerance);
    step(0.75f);  // past the end of a non-looping animation: the last pose holds
    // At the end the stepped key has moved root to x 10, which puts the arm's origin at 20. The
    // arm now points to 180 degrees, so the hand is 20 to its left, at 0.
    EXPECT_NEAR(bone("root").x, 10, kTolerance);
    EXPECT_NEAR(bone("hand").worldX, 0, kTolerance);
    EXPECT_NEAR(bone("hand").worldY, 0, kTolerance);
    EXPECT_TRUE(state.isComplete());
}

TEST_F(Playback, BezierKeysAndSlotTimelines) {
    ASSERT_TRUE(state.setAnimation("bez", true));
    // Control times at 1/3 and 2/3 make x(s) = s, so value = 10 (3s^2 - 2s^3)
    // at s = 0.1, 0.2, …, straight between: 0.25 lies half-way from 1.04 to 2.16.
    step(0.25f);
    // The exact cubic at 0.25 would be 10 (0.1875 - 0.03125) = 1.5625, which is outside the
    // tolerance, so this line holds only for the ten-segment sampling.
    EXPECT_NEAR(bone("root").x, 1.6f, kTolerance);
    EXPECT_NEAR(bone("parent").scaleY, 3 * 2, kTolerance);  // scale keys multiply the setup scale
    EXPECT_NEAR(bone("parent").shearX, 0, kTolerance);      // before its only key: setup
    EXPECT_EQ(skeleton.slots()[1].attachment->name, "gem");
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2, 3}));
    step(0.25f);
    const Slot& body = skeleton.slots()[0];
    // The time is half-way between two colour keys and each channel blends on its own. Alpha runs
    // between 128/255 and 1, hence the average of the two.
    EXPECT_NEAR(body.color.r, 0.5f, kTolerance);
    EXPECT_NEAR(body.color.g, 0, kTolerance);
    EXPECT_NEAR(body.color.b, 0.5f, kTolerance);
    EXPECT_NEAR(body.color.a, (128 / 255.f + 1) / 2, kTolerance);
    EXPECT_NEAR(skeleton.slots()[1].color.a, 0.5f, kTolerance);
    // An attachment key can also empty the slot, which shows as a null pointer, so code that reads
    // a slot's attachment has to expect null.
    EXPECT_EQ(skeleton.slots()[1].attachment, nullptr);
    EXPECT_NEAR(bone("parent").shearX, 30, kTolerance);
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{1, 2, 0, 3}));  // body moved 2 places on
    step(0.25f);
    // The segment from s = 0.7 to 0.8 runs from 7.84 to 8.96, and its middle is 8.4.
    EXPECT_NEAR(bone("root").x, 8.4f, kTolerance);
    step(0.5f);  // looped to 0.25
    EXPECT_NEAR(bone("root").x, 1.6f, kTolerance);
    // The draw order key lies after 0.25, so the order it set in the first loop must not leak into
    // the second.
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Playback, CrossfadesBetweenTwoAnimations) {
    state.setMix("wave", "walk", 0.5f);
    state.setAnimation("wave", true);
    step(0.5f);
    state.setAnimation("walk", true);
    EXPECT_EQ(state.currentAnimation(), "walk");
    // The outgoing wave keeps running while it fades: it was left at 0.5 s and is sampled at 0.75
    // s. Walk's weight is the time since the switch over the mix time, 0.25 / 0.5.
    step(0.25f);
    // Half-way: wave at 0.75 (arm 157.5, root x 0) and walk at 0.25 (arm 90, root x 2.5).
    EXPECT_TRUE(state.isMixing());
    EXPECT_NEAR(bone("arm").rotation, 123.75f, kTolerance);
    EXPECT_NEAR(bone("root").x, 1.25f, kTolerance);
    step(0.25f);
    // The full mix time of 0.5 s has now passed, so the pose is walk's alone and wave's root x of
    // 0 no longer pulls on it.
    EXPECT_FALSE(state.isMixing());
    EXPECT_NEAR(bone("arm").rotation, 90, kTolerance);
    EXPECT_NEAR(bone("root").x, 5, kTolerance);
}

// As a direction, 270 degrees equals -90, so the rotation has only 90 degrees to travel back to
// setup. The shear gets no such wrapping and passes through every value from 270 down to 0. "rest"
// has no keys at all, so setup is the target for both.
TEST(Crossfade, ShearMixesAsAPlainNumberWhileRotationTakesTheShorterArc) {
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}], "animations": {
        "lean": {"bones": {"root": {"rotate": [{"value": 270}], "shearx": [{"value": 270}]}}}, "rest": {}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "lean.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    Skeleton skeleton(data);
    AnimationState state(data);
    state.setDefaultMix(1);
    state.setAnimation("lean", false);
    state.apply(skeleton);
    state.setAnimation("rest", false);
    state.update(0.5f);
    state.apply(skeleton);
    // Half-way from 270 to the setup value 0; the rotation half-way along
    // the 90 degree arc, written as a turn from setup (-45, not 315).
    EXPECT_NEAR(skeleton.bones()[0].shearX, 135, kTolerance);
    EXPECT_NEAR(skeleton.bones()[0].rotation, -45, kTolerance);
}

// "flash" keys the gem slot's attachment and colour; "rest" keys neither.
std::shared_ptr<const SkeletonData> flashData() {
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "gem", "bone": "root", "attachment": "dull", "color": "FFFFFFFF"}],
        "skins": [{"name": "default", "attachments": {"gem": {
            "dull": {"width": 2, "height": 2}, "shiny": {"width": 2, "height": 2}}}}],
        "animations": {
            "flash": {"slots": {"gem": {"attachment": [{"name": "shiny"}], "rgba": [{"color": "FF000000"}]}}},
            "rest": {"bones": {"root": {"rotate": [{"value": 10}]}}}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "flash.json", nullptr, 1, error);
    // This has to be EXPECT rather than ASSERT: a fatal assertion returns without a value, which
    // does not compile in a function that returns one. Callers therefore still get the pointer
    // when reading fails.
    EXPECT_NE(data, nullptr) << error;
    return data;
}

TEST(Replacing, ASlotOnlyTheOutgoingAnimationKeyedReturnsToSetup) {
    // A mix of 0 replaces the animation at once, while 0.5 keeps the old one fading for a while.
    // Both ways must bring back the values that the new animation does not key.
    for (float mix : {0.0f, 0.5f}) {
        std::shared_ptr<const SkeletonData> data = flashData();
        Skeleton skeleton(data);
        AnimationState state(data);
        state.setDefaultMix(mix);
        state.setAnimation("flash", true);
        state.update(0.1f);
        state.apply(skeleton);
        const Slot& gem = skeleton.slots()[0];
        ASSERT_EQ(gem.attachment->name, "shiny");
        ASSERT_EQ(gem.color, (SkeletonColor{1, 0, 0, 0}));
        state.setAnimation("rest", true);
        state.update(0.25f);
        state.apply(skeleton);
        EXPECT_EQ(gem.attachment->name, "dull") << mix;  // at once, mix or not
        // Green goes from 0 in the flash key to 1 in the setup colour, and 0.25 s of a 0.5 s mix
        // gives 0.5. Without a mix there is no half-way colour to check.
        if (mix > 0) {
            EXPECT_NEAR(gem.color.g, 0.5f, kTolerance);  // colour fades half-way
        }
        // Now 0.75 s after the switch, both mixes are over, so the colour must equal setup
        // exactly, with no remainder of the fade.
        state.update(0.5f);
        state.apply(skeleton);
        EXPECT_EQ(gem.color, (SkeletonColor{1, 1, 1, 1})) << mix;
        EXPECT_EQ(gem.attachment->name, "dull") << mix;
    }
}

TEST_F(Playback, ASwitchDuringACrossfadeFadesFromThePoseReached) {
    state.setDefaultMix(0.5f);
    state.setAnimation("wave", true);
    step(0.5f);
    state.setAnimation("walk", true);
    step(0.25f);
    ASSERT_NEAR(bone("arm").rotation, 123.75f, kTolerance);
    // The mix from wave to walk is only half done here, so the outgoing side of the new mix is a
    // blend and not the pose of any single animation.
    state.setAnimation("wave", true);
    // A step of zero samples the new mix at weight 0, so the result is purely the outgoing side.
    step(0);
    EXPECT_NEAR(bone("arm").rotation, 123.75f, kTolerance);  // nothing jumps
    step(0.25f);
    // Half-way from 123.75 to wave at 0.25 (arm 112.5).
    EXPECT_NEAR(bone("arm").rotation, (123.75f + 112.5f) / 2, kTolerance);
}

// A positive delay counts from the start of the first animation. A delay of 0 means its end less
// the mix time, 1 - 0.25 = 0.75, so that the fade finishes as the animation does. A negative delay
// counts back from the end: 1 - 0.2 = 0.8.
TEST_F(Playback, QueuedAnimationsStartWhenDue) {
    const struct {
        bool firstLoops;
        float delay;
        float defaultMix;
        float switchesAt;  // seconds of the first animation (wave, 1 s long)
    } cases[] = {
        {false, 0, 0, 1},       // at its end
        {false, 0.3f, 0, 0.3f}, // an explicit delay
        {false, -0.2f, 0, 0.8f},
        {false, 0, 0.25f, 0.75f},  // minus the mix
        {true, 0, 0, 1},        // at the end of the current loop
    };
    for (const auto& c : cases) {
        AnimationState queue(data);
        queue.setDefaultMix(c.defaultMix);
        queue.setAnimation("wave", c.firstLoops);
        queue.apply(skeleton);
        ASSERT_TRUE(queue.addAnimation("walk", true, c.delay));
        // The two updates straddle the due time by 0.01 s on each side. The time by which the
        // second one overshoots must carry over to walk, which is why its track time is 0.01 and
        // not 0.
        queue.update(c.switchesAt - 0.01f);
        EXPECT_EQ(queue.currentAnimation(), "wave") << c.switchesAt;
        queue.update(0.02f);
        EXPECT_EQ(queue.currentAnimation(), "walk") << c.switchesAt;
        EXPECT_NEAR(queue.currentTrackTime(), 0.01f, kTolerance) << c.switchesAt;
    }
}

TEST_F(Playback, AnHourOfFrameStepsLandsWhereOneJumpDoes) {
    constexpr int kFramesPerHour = 60 * 60 * 60;
    AnimationState jumped(data);
    Skeleton jumpedSkeleton(data);
    state.setAnimation("wave", true);
    jumped.setAnimation("wave", true);
    for (int frame = 0; frame < kFramesPerHour; ++frame) state.update(1 / 60.0f);
    jumped.update(3600);
    // Adding 216000 frames in a single float would drift by seconds, because near 3600 a float
    // resolves only about 0.00024 s and each step gets rounded. This tolerance demands a more
    // exact sum.
    EXPECT_NEAR(state.currentTrackTime(), 3600, 1e-3f);
    state.apply(skeleton);
    jumped.apply(jumpedSkeleton);
    // The float nearest 1/60 is slightly too large, so the frames add up to about 0.0002 s past
    // the hour. At 90 degrees per second that turns the arm by about 0.02 degrees, within the 0.05
    // allowed.
    EXPECT_NEAR(bone("arm").rotation, jumpedSkeleton.bones()[std::size_t(data->findBone("arm"))].rotation, 0.05f);
}

TEST_F(Playback, TimeScaleSetupPoseAndUnknownNames) {
    state.setTimeScale(2);
    state.setAnimation("wave", false);
    // The time scale doubles the step: 0.25 s of real time plays 0.5 s of wave, which is 135
    // degrees.
    step(0.25f);
    EXPECT_NEAR(bone("arm").rotation, 135, kTolerance);
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    EXPECT_NEAR(bone("arm").rotation, 90, kTolerance);
    // An unknown name is reported by the return value and leaves the playing animation in place.
    // Resetting the skeleton above did not stop it either, as the pose and the playback are
    // separate.
    EXPECT_FALSE(state.setAnimation("fly", true));
    EXPECT_FALSE(state.addAnimation("fly", true, 0));
    EXPECT_EQ(state.currentAnimation(), "wave");
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(Events, FireOncePerLoopOnTheListenerWithTheKeysValues) {
    // The rotate key at 1 s has no visible effect but makes the animation one second long, so a
    // loop does not end at the last event at 0.5 s. The second event key overrides the string and
    // the float and keeps the definition's int of 3.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "events": {"step": {"int": 3, "string": "left"}, "land": {}},
        "animations": {"run": {
            "bones": {"root": {"rotate": [{"time": 1, "value": 0}]}},
            "events": [{"name": "step"}, {"time": 0.5, "name": "step", "string": "right", "float": 0.5}]}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "run.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    AnimationState state(data);
    std::vector<std::string> fired;
    state.setEventListener([&](const SkeletonAnimation& animation, const SkeletonEvent& event) {
        fired.push_back(animation.name + ":" + event.name + ":" + event.stringValue + ":" +
                        std::to_string(event.intValue) + ":" + std::to_string(event.floatValue).substr(0, 3));
    });
    // Only update is called from here on, as events fire while time advances and not when a pose
    // is applied.
    state.setAnimation("run", true);
    state.update(0.25f);
    EXPECT_EQ(fired, (std::vector<std::string>{"run:step:left:3:0.0"}));
    state.update(0.25f);  // lands on 0.5: not passed yet
    EXPECT_EQ(fired.size(), 1u);
    // Time runs from 0.5 to 1.25. A step includes its start and excludes its end, so the key at
    // 0.5 fires now and just once, and the key at 0 fires again as the loop restarts at 1.
    state.update(0.75f);  // through 0.5 and into the second loop
    EXPECT_EQ(fired, (std::vector<std::string>{"run:step:left:3:0.0", "run:step:right:3:0.5", "run:step:left:3:0.0"}));

    const std::string undefined = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "animations": {"run": {"events": [{"name": "nope"}]}}})";
    EXPECT_EQ(readSkeletonJson(undefined, "run.json", nullptr, 1, error), nullptr);
    EXPECT_NE(error.find("no event \"nope\""), std::string::npos) << error;
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A plain blend would give 1, 1 and 0 for the three cases, and on the way through 0 the bone would
// collapse to nothing. Blending the sizes and taking the target's sign avoids this.
TEST(Crossfade, AScaleTakesItsNewSignAtOnceAndBlendsItsSize) {
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}], "animations": {
        "mirrored": {"bones": {"root": {"scalex": [{"value": -1}]}}},
        "grown": {"bones": {"root": {"scalex": [{"value": 3}]}}}, "rest": {}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "scale.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    // (from, to, expected half-way): sizes 1 -> 3 blend to 2 with the new sign; to setup (1) likewise.
    const struct {
        const char *from, *to;
        float halfWay;
    } cases[] = {{"mirrored", "grown", 2}, {"grown", "mirrored", -2}, {"mirrored", "rest", 1}};
    for (const auto& c : cases) {
        Skeleton skeleton(data);
        AnimationState state(data);
        state.setDefaultMix(1);
        state.setAnimation(c.from, false);
        state.apply(skeleton);
        state.setAnimation(c.to, false);
        state.update(0.5f);
        state.apply(skeleton);
        EXPECT_NEAR(skeleton.bones()[0].scaleX, c.halfWay, kTolerance) << c.from << " -> " << c.to;
    }
}

// The direction has to be remembered from one applied frame to the next. Picking the shorter way
// afresh in the second frame would turn -175 degrees and give about -65.6 instead of 69.4, a
// sudden swing to the other side.
TEST(Crossfade, KeepsTurningTheWayItStartedWhenTheGapPasses180) {
    // "still" holds 0; "spin" turns from 170 to 190 over a second.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}], "animations": {
        "still": {"bones": {"root": {"rotate": [{"value": 0}]}}},
        "spin": {"bones": {"root": {"rotate": [{"value": 170}, {"time": 1, "value": 190}]}}}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "spin.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    Skeleton skeleton(data);
    AnimationState state(data);
    state.setMix("still", "spin", 2);
    state.setAnimation("still", true);
    state.apply(skeleton);
    state.setAnimation("spin", false);
    const struct {
        float step, rotation;
    } frames[] = {
        {0.25f, 175.0f / 8},      // w 1/8 of the 175 degree gap, the shorter way (counter-clockwise)
        {0.5f, 185.0f * 3 / 8},   // the gap is now 185: still counter-clockwise, not -175
        {0.5f, 190.0f * 5 / 8},
    };
    // The last frame is 1.25 s after the switch, when spin has ended and holds 190, while the 2 s
    // mix still goes on at weight 5/8.
    for (const auto& f : frames) {
        state.update(f.step);
        state.apply(skeleton);
        EXPECT_NEAR(skeleton.bones()[0].rotation, f.rotation, kTolerance) << state.currentTrackTime();
    }
}

TEST(Crossfade, AnOutgoingRotationThatStepsToExactlyZeroKeepsItsLastTotal) {
    // "hover" turns "glow" by 10 degrees, then a stepped key returns it to
    // exactly 0 at 0.2 s; "idle" keys only the root.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"},
        "bones": [{"name": "root"}, {"name": "glow", "parent": "root", "rotation": 30}], "animations": {
        "hover": {"bones": {"glow": {"rotate": [{"value": 10, "curve": "stepped"}, {"time": 0.2, "value": 0}]}}},
        "idle": {"bones": {"root": {"rotate": [{"value": 0}]}}}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "hover.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    // (update steps after the switch, glow's rotation after each): the
    // outgoing 10 degrees fade with weight 1 - w; once the difference is 0
    // the last total (10) keeps fading out. A first mixed frame already past
    // the step has no total yet: the setup rotation.
    const struct {
        std::vector<float> steps, rotations;
    } cases[] = {
        {{0.05f, 0.15f, 0.3f}, {30 + 10 * 0.95f, 30 + 10 * 0.8f, 30 + 10 * 0.5f}},
        {{0.25f}, {30}},
    };
    for (const auto& c : cases) {
        Skeleton skeleton(data);
        AnimationState state(data);
        state.setMix("hover", "idle", 1);
        state.setAnimation("hover", false);
        // Hover has played 0.05 s before the switch, so it reaches its stepped key 0.15 s after
        // it. The first case has a mixed frame before that moment, at 0.05 s, and the second has
        // none.
        state.update(0.05f);
        state.apply(skeleton);
        state.setAnimation("idle", true);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            state.update(c.steps[i]);
            state.apply(skeleton);
            EXPECT_NEAR(skeleton.bones()[1].rotation, c.rotations[i], kTolerance) << i;
        }
    }
}

TEST(Crossfade, ADeformOfAnAttachmentTheOutgoingAnimationSwappedInIsDropped) {
    // "death" deforms the setup mesh "head" and swaps in "burst" at 0.2 s,
    // with a deform of its own; "hit" keys neither.
    const std::string tri = R"("type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 10, 0, 0, 10])";
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "head", "bone": "root", "attachment": "head"}],
        "skins": [{"name": "default", "attachments": {"head": {"head": {)" + tri + R"(}, "burst": {)" + tri + R"(}}}}],
        "animations": {
            "death": {"slots": {"head": {"attachment": [{"time": 0.2, "name": "burst"}]}},
                      "attachments": {"default": {"head": {
                          "head": {"deform": [{"offset": 2, "vertices": [4, 0]}]},
                          "burst": {"deform": [{"offset": 2, "vertices": [8, 0]}]}}}}},
            "hit": {"bones": {"root": {"rotate": [{"value": 0}]}}}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "burst.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    Skeleton skeleton(data);
    AnimationState state(data);
    std::vector<float> world;
    // Plays on by the given time and returns the world x of vertex 1. The vertices are x, y pairs,
    // so that is element 2, the number the deform keys move with their offset of 2.
    auto vertex1 = [&](float seconds) {
        state.update(seconds);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        EXPECT_EQ(skeleton.computeWorldVertices(0, world), 3);
        return world[2];
    };
    state.setAnimation("death", false);
    EXPECT_NEAR(vertex1(0.3f), 18, kTolerance);  // burst, deformed
    EXPECT_EQ(skeleton.slots()[0].attachment->name, "burst");
    // No mix is set yet, so restarting death replaces the old run at once. At 0.1 s the swap has
    // not come, and the slot must show head again, with head's deform of 4 and not burst's 8.
    state.setAnimation("death", false);
    EXPECT_NEAR(vertex1(0.1f), 14, kTolerance);  // head, deformed
    state.setMix("death", "hit", 0.5f);
    state.setAnimation("hit", false);
    EXPECT_NEAR(vertex1(0.05f), 10 + 4 * 0.9f, kTolerance);  // head's deform fades out
    // The mix is half done at 0.25 s. Had head's deform gone on fading, x would be 12, and burst's
    // deform put on head would give 14.
    EXPECT_NEAR(vertex1(0.2f), 10, kTolerance);  // death swapped in burst: head comes back undeformed
    EXPECT_EQ(skeleton.slots()[0].attachment->name, "head");
}

}  // namespace
}  // namespace eng
