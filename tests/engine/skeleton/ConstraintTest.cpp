/*
 * Checks IK and transform constraints by posing small skeletons and comparing world positions and
 * rotations with values worked out by hand. A Skeleton already has its world transforms after
 * construction, but a later change to a bone, constraint or animation shows only after
 * updateWorldTransform. With an AnimationState the order is update, apply, then
 * updateWorldTransform. The rest covers timelines that key constraint values, JSON that must be
 * refused, and bones and constraints that are active only under a skin that lists them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkeletonFixture.h"
#include "engine/skeleton/AnimationState.h"

namespace eng {
namespace {

constexpr float kTolerance = 1e-3f;

// The column (a, c) is where the bone's x axis points in the world, so the angle is right whatever
// the positive x scale. The result is in degrees, between -180 and 180.
float worldRotation(const Bone& bone) { return std::atan2(bone.c, bone.a) * 180 / 3.14159265f; }

// The tip of a bone: its x axis, `length` long, in world space.
void tip(const Bone& bone, float length, float& x, float& y) {
    // A local point (length, 0) goes through the bone's matrix; its y is 0, so b and d drop out.
    x = bone.a * length + bone.worldX;
    y = bone.c * length + bone.worldY;
}

// Owns the data and a skeleton posed from it. The skeleton stays empty when the JSON is refused,
// so a test must assert data before it calls bone.
struct Arm {
    std::shared_ptr<const SkeletonData> data;
    std::optional<Skeleton> skeleton;
    explicit Arm(const std::string& json) {
        std::string error;
        data = readSkeletonJson(json, "arm.json", nullptr, 1, error);
        // ASSERT_NE cannot be used here, because it returns from the function and a constructor
        // does not allow that. The failure is recorded and the tests stop on their own assertion.
        EXPECT_NE(data, nullptr) << error;
        if (data) skeleton.emplace(data);
    }
    // The index found in the data also addresses the skeleton's bones, as both keep the same
    // order. The name must exist, since the index is not checked.
    const Bone& bone(const char* name) { return skeleton->bones()[std::size_t(data->findBone(name))]; }
};

TEST(Constraints, IkReachesAKnownSolutionAndOneBoneStretches) {
    Arm arm(test::skeletonFixture("arm.json"));
    ASSERT_TRUE(arm.data);
    // Two 10 px bones and a target at (10, 10): a right angle at the joint.
    EXPECT_NEAR(worldRotation(arm.bone("upper")), 0, kTolerance);
    EXPECT_NEAR(worldRotation(arm.bone("lower")), 90, kTolerance);
    EXPECT_NEAR(arm.bone("lower").worldX, 10, kTolerance);
    float x, y;
    tip(arm.bone("lower"), 10, x, y);
    EXPECT_NEAR(x, 10, kTolerance);
    EXPECT_NEAR(y, 10, kTolerance);
    // The other bend direction: the joint goes to (0, 10), the tip stays.
    arm.skeleton->ikConstraints()[0].bendDirection = -1;
    // The new bend direction has no effect until the constraints are solved again here.
    arm.skeleton->updateWorldTransform();
    EXPECT_NEAR(arm.bone("lower").worldX, 0, kTolerance);
    EXPECT_NEAR(arm.bone("lower").worldY, 10, kTolerance);
    tip(arm.bone("lower"), 10, x, y);
    EXPECT_NEAR(x, 10, kTolerance);
    EXPECT_NEAR(y, 10, kTolerance);
    // A target out of reach straightens the chain towards it.
    arm.skeleton->bones()[std::size_t(arm.data->findBone("goal"))].y = 0;
    // The goal is now 30 px away along x while the two bones reach only 20, so the tip must stop
    // at (20, 0).
    arm.skeleton->bones()[std::size_t(arm.data->findBone("goal"))].x = 30;
    arm.skeleton->updateWorldTransform();
    tip(arm.bone("lower"), 10, x, y);
    EXPECT_NEAR(x, 20, kTolerance);
    EXPECT_NEAR(y, 0, kTolerance);
    // One bone 2 px long aims at (0, 5) and stretches to reach it.
    EXPECT_NEAR(worldRotation(arm.bone("aim")), 90, kTolerance);
    // The distance 5 over the length 2 gives the scale 2.5.
    EXPECT_NEAR(arm.bone("aim").ascaleX, 2.5f, kTolerance);
}

TEST(Constraints, TransformCopiesTheTargetsWorldRotationInConstraintOrder) {
    const std::string json = test::skeletonFixture("arm.json");
    Arm after(json);
    ASSERT_TRUE(after.data);
    // After the IK: the bent lower bone's 90 degrees plus the 10 degree offset.
    EXPECT_NEAR(worldRotation(after.bone("follower")), 100, kTolerance);
    EXPECT_NEAR(after.bone("follower").worldX, 5, kTolerance);  // mixX 0, and mixY follows it
    EXPECT_NEAR(after.bone("follower").worldY, 0, kTolerance);

    std::string swapped = json;
    // Swaps the order of the two constraints. The first replacement leaves two entries with order
    // 2, so the second search includes the follower's bone list to find the right one. The length
    // 10 covers just the order text, leaving that list in place.
    swapped.replace(swapped.find("\"order\": 0"), 10, "\"order\": 2");
    swapped.replace(swapped.find("\"order\": 2, \"bones\": [ \"follower\" ]"), 10, "\"order\": 0");
    Arm before(swapped);
    ASSERT_TRUE(before.data);
    // The lower bone still stands at 0 degrees when it is copied, so only the offset of 10
    // remains.
    EXPECT_NEAR(worldRotation(before.bone("follower")), 10, kTolerance);  // the lower bone before the IK bent it
}

// Mixes not given default to 1, and mixY follows mixX. A mix moves the follower part of the way to
// the target: at 0.5 the rotation goes from 20 to 25 and the position from (5, 0) to (2.5, 5).
// Relative adds the target's values instead: 20 + 30 = 50 degrees. The offset x of 1 becomes 2 px
// along the leader's 30 degree axis, which adds 2 * cos 30 to x and 2 * sin 30 = 1 to y.
TEST(Constraints, TransformModesTable) {
    // Target at (0, 10) turned 30 degrees; the follower at (5, 0) turned 20.
    const char* base = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"},
        {"name": "leader", "parent": "root", "y": 10, "rotation": 30, "scaleX": 2},
        {"name": "follower", "parent": "root", "x": 5, "rotation": 20}],
        "transform": [{"name": "t", "bones": ["follower"], "target": "leader", MODE}]})";
    const struct {
        const char* mode;
        float rotation, x, y, scaleX;
    } cases[] = {
        {R"("mixScaleX": 0)", 30, 0, 10, 1},
        {R"("mixRotate": 0.5, "mixX": 0.5, "mixScaleX": 0)", 25, 2.5f, 5, 1},
        // The offset lies in the target's space, scaled 2 along its x.
        {R"("x": 1, "mixRotate": 0, "mixScaleX": 0)", 20, 2 * std::cos(0.5235988f), 11, 1},
        {R"("mixX": 0, "mixScaleX": 0.5)", 30, 5, 0, 1.5f},
        {R"("relative": true, "mixX": 0, "mixScaleX": 0)", 50, 5, 0, 1},
        {R"("local": true, "mixX": 0, "mixScaleX": 0, "rotation": 5)", 35, 5, 0, 1},
        {R"("local": true, "relative": true, "mixScaleX": 0)", 50, 5, 10, 1},
    };
    for (const auto& c : cases) {
        std::string json = base;
        json.replace(json.find("MODE"), 4, c.mode);
        Arm arm(json);
        ASSERT_TRUE(arm.data) << c.mode;
        const Bone& follower = arm.bone("follower");
        EXPECT_NEAR(worldRotation(follower), c.rotation, kTolerance) << c.mode;
        EXPECT_NEAR(follower.worldX, c.x, kTolerance) << c.mode;
        EXPECT_NEAR(follower.worldY, c.y, kTolerance) << c.mode;
        // The length of the world x axis is the scale along x, whatever the rotation.
        EXPECT_NEAR(std::hypot(follower.a, follower.c), c.scaleX, kTolerance) << c.mode;
    }
}

TEST(Constraints, TimelinesKeyMixesAndBendAndMixOutOnReplacing) {
    std::shared_ptr<const SkeletonData> data;
    {
        std::string error;
        data = readSkeletonJson(test::skeletonFixture("arm.json"), "arm.json", nullptr, 1, error);
        ASSERT_NE(data, nullptr) << error;
    }
    Skeleton skeleton(data);
    AnimationState state(data);
    auto bone = [&](const char* name) -> const Bone& { return skeleton.bones()[std::size_t(data->findBone(name))]; };
    // The order matters: update moves the time, apply writes the keyed values into the skeleton,
    // and updateWorldTransform solves the constraints with them.
    auto step = [&](float seconds) {
        state.update(seconds);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    };
    state.setAnimation("relax", false);
    step(0.5f);  // IK mix 0.5: the joint half bent; transform mixRotate 0.5
    EXPECT_NEAR(worldRotation(bone("upper")), 0, kTolerance);
    EXPECT_NEAR(worldRotation(bone("lower")), 45, kTolerance);
    // The lower bone stands at 45, so the target is 45 + 10 = 55 degrees, and half the mix from 0
    // gives 27.5.
    EXPECT_NEAR(worldRotation(bone("follower")), 27.5f, kTolerance);
    // The time is now 1.25 s. With the bend reversed the upper bone points up and the lower lies
    // flat at 0, so the follower gets only its offset of 10.
    step(0.75f);  // the last key: full mix, bending the other way
    EXPECT_NEAR(worldRotation(bone("upper")), 90, kTolerance);
    EXPECT_NEAR(worldRotation(bone("lower")), 0, kTolerance);
    EXPECT_NEAR(worldRotation(bone("follower")), 10, kTolerance);
    // No animation keys them any more: the file's values come back.
    state.setAnimation("relax", true);
    step(0);
    // The restarted animation begins with mix 0, so the 1 read below can come only from
    // setToSetupPose.
    EXPECT_EQ(skeleton.ikConstraints()[0].mix, 0);
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.ikConstraints()[0].mix, 1);
    EXPECT_EQ(skeleton.ikConstraints()[0].bendDirection, 1);
}

TEST(Constraints, RefusesConstraintsThatNameWhatIsNotThere) {
    // The head ends inside the JSON object, after a comma; each body adds one section and closes
    // it.
    const char* head = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"},
        {"name": "a", "parent": "root"}, {"name": "b", "parent": "root"}], )";
    const struct {
        const char* body;
        const char* expected;
    } cases[] = {
        {R"("ik": [{"name": "k", "bones": ["a"], "target": "nope"}]})", "target bone \"nope\""},
        {R"("ik": [{"name": "k", "bones": ["a", "b"], "target": "root"}]})", "child of the first"},
        {R"("ik": [{"name": "k", "bones": ["root"], "target": "a"}]})", "root bone"},
        {R"("ik": [{"name": "k", "bones": [], "target": "a"}]})", "constrains no bones"},
        {R"("transform": [{"name": "t", "bones": ["a"], "target": "a"}]})", "its own target"},
        {R"("transform": [{"name": "t", "bones": ["a"], "target": "b", "order": -1}]})", "order"},
        {R"("animations": {"x": {"ik": {"nope": [{}]}}}})", "no such IK constraint"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(readSkeletonJson(std::string(head) + c.body, "bad.json", nullptr, 1, error), nullptr) << c.body;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Bone 1 is the cape and slot 0 hangs on it. No skin is set at first, so the bone is inactive. The
// hero skin lists bone and constraint but has no cloth of its own, so the four vertices come from
// the default skin's attachment.
TEST(SkinRequired, BonesAndConstraintsTakePartOnlyWhileASkinListsThem) {
    const std::string json = R"({"skeleton": {"spine": "4.1.24"},
        "bones": [{"name": "root"}, {"name": "cape", "parent": "root", "skin": true, "length": 5},
                  {"name": "goal", "parent": "root", "y": 10}],
        "slots": [{"name": "capeSlot", "bone": "cape", "attachment": "cloth"}],
        "ik": [{"name": "flutter", "bones": ["cape"], "target": "goal", "skin": true}],
        "skins": [{"name": "default", "attachments": {"capeSlot": {"cloth": {"width": 4, "height": 4}}}},
                  {"name": "hero", "bones": ["cape"], "ik": ["flutter"]}, {"name": "plain"}]})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "cape.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    Skeleton skeleton(data);
    std::vector<float> vertices;
    EXPECT_FALSE(skeleton.isBoneActive(1));
    EXPECT_EQ(skeleton.computeWorldVertices(0, vertices), 0);  // its slot shows nothing
    ASSERT_TRUE(skeleton.setSkin("hero"));
    // setSkin switches the bone on at once, but the IK turns it only when the world transforms are
    // computed again.
    skeleton.updateWorldTransform();
    EXPECT_TRUE(skeleton.isBoneActive(1));
    EXPECT_EQ(skeleton.computeWorldVertices(0, vertices), 4);
    EXPECT_NEAR(worldRotation(skeleton.bones()[1]), 90, kTolerance);  // the skin's IK aims it at the goal
    ASSERT_TRUE(skeleton.setSkin("plain"));
    // Read without another update: changing the skin alone switches the bone off.
    EXPECT_FALSE(skeleton.isBoneActive(1));

    const std::string unknown = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "skins": [{"name": "x", "ik": ["nope"]}]})";
    EXPECT_EQ(readSkeletonJson(unknown, "bad.json", nullptr, 1, error), nullptr);
    EXPECT_NE(error.find("ik[0] names nothing"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
