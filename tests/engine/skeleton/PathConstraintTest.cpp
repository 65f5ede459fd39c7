/*
 * Checks path constraints with a chain of two bones laid along a straight vertical path, where a
 * distance along the path is simply a y coordinate. rigWith builds the skeleton around the
 * constraint settings a test passes in, and the expected positions follow from the path length of
 * 30 and the bone length of 10. The remaining tests slide the bones with a keyed position and feed
 * in malformed paths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {
namespace {

constexpr float kTolerance = 1e-3f;

// The angle of the bone's world x axis in degrees; a bone lying along the path gives 90.
float worldRotation(const Bone& bone) { return std::atan2(bone.c, bone.a) * 180 / 3.14159265f; }

// Two 10 px bones on a straight path from (0, 0) to (0, 30), handles on the line.
std::shared_ptr<const SkeletonData> rigWith(const std::string& constraint) {
    // Vertices come in threes for each knot: handle in, the point, handle out. The curve therefore
    // runs through y 0, 10, 20 and 30, evenly spaced, so equal steps along it are equal distances.
    // Without a constraint the bones would lie flat at x 50 and 60, well off the path.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"},
        "bones": [{"name": "root"}, {"name": "a", "parent": "root", "length": 10, "x": 50},
                  {"name": "b", "parent": "a", "length": 10, "x": 10}],
        "slots": [{"name": "track", "bone": "root", "attachment": "line"}],
        "skins": [{"name": "default", "attachments": {"track": {"line": {"type": "path", "vertexCount": 6,
            "vertices": [0, -10, 0, 0, 0, 10, 0, 20, 0, 30, 0, 40], "lengths": [30, 60]}}}}],
        "path": [{"name": "follow", "target": "track", "bones": ["a", "b"], )" + constraint + R"(}],
        "animations": {"slide": {"path": {"follow": {"position": [{"value": 0}, {"time": 1, "value": 1}]}}}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "path.json", nullptr, 1, error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

TEST(PathConstraint, BonesFollowThePathInEachMode) {
    // A percent position or spacing is a share of the 30 px path: 0.5 is 15. With no spacing
    // given, the second bone's point lies one bone length further on, so tangent at 0.5 gives 15
    // and 25. In the mixed case the second bone goes half-way from (60, 0) to its point (0, 10),
    // which is (30, 5). The rotation is that of the first bone.
    const struct {
        const char* constraint;
        float ax, ay, bx, by, rotation;
    } cases[] = {
        // Chain: each bone turns to the next point, and the next starts at its tip.
        {R"("rotateMode": "chain", "spacingMode": "fixed", "spacing": 12)", 0, 0, 0, 10, 90},
        {R"("rotateMode": "tangent", "position": 0.5)", 0, 15, 0, 25, 90},
        // chainScale: the bones start at the points and stretch between them.
        {R"("rotateMode": "chainScale", "spacingMode": "fixed", "spacing": 12)", 0, 0, 0, 12, 90},
        {R"("rotateMode": "chainScale", "spacingMode": "percent", "spacing": 0.5)", 0, 0, 0, 15, 90},
        {R"("rotateMode": "chain", "positionMode": "fixed", "position": 5)", 0, 5, 0, 15, 90},
        // Half-way from where they stand ((50, 0) and (60, 0)) to the points; mixY follows mixX.
        {R"("rotateMode": "chain", "mixX": 0.5, "mixRotate": 0)", 25, 0, 30, 5, 0},
    };
    for (const auto& c : cases) {
        std::shared_ptr<const SkeletonData> data = rigWith(c.constraint);
        ASSERT_TRUE(data) << c.constraint;
        Skeleton skeleton(data);
        // Read straight after construction, which already solves the constraint.
        const Bone& a = skeleton.bones()[1];
        const Bone& b = skeleton.bones()[2];
        EXPECT_NEAR(a.worldX, c.ax, kTolerance) << c.constraint;
        EXPECT_NEAR(a.worldY, c.ay, kTolerance) << c.constraint;
        EXPECT_NEAR(b.worldX, c.bx, kTolerance) << c.constraint;
        EXPECT_NEAR(b.worldY, c.by, kTolerance) << c.constraint;
        EXPECT_NEAR(worldRotation(a), c.rotation, kTolerance) << c.constraint;
    }
}

TEST(PathConstraint, PositionKeysSlideTheBonesAlong) {
    std::shared_ptr<const SkeletonData> data = rigWith(R"("rotateMode": "tangent")");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    AnimationState state(data);
    state.setAnimation("slide", false);
    // The position is keyed from 0 to 1 over one second, so it is 0.25 here.
    state.update(0.25f);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.bones()[1].worldY, 7.5f, kTolerance);  // a quarter of the 30 px path
    // One bone length of 10 past the first bone's 7.5.
    EXPECT_NEAR(skeleton.bones()[2].worldY, 17.5f, kTolerance);
}

// Each case changes one piece of a common skeleton. Five vertices do not divide into knots of
// three, and a single length is too few for two knots.
TEST(PathConstraint, RefusesMalformedPaths) {
    const struct {
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {R"("vertexCount": 6)", R"("vertexCount": 5)", "whole number of knots"},
        {R"("lengths": [30, 60])", R"("lengths": [30])", "one length per knot"},
        {R"("target": "track")", R"("target": "nope")", "target slot \"nope\""},
        {R"("bones": ["a", "b"], )", R"("bones": ["a", "b"], "rotateMode": "spin", )", "unknown rotateMode"},
    };
    for (const auto& c : cases) {
        std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}, {"name": "a", "parent": "root"},
            {"name": "b", "parent": "a"}], "slots": [{"name": "track", "bone": "root"}],
            "skins": [{"name": "default", "attachments": {"track": {"line": {"type": "path", "vertexCount": 6,
                "vertices": [0, -10, 0, 0, 0, 10, 0, 20, 0, 30, 0, 40], "lengths": [30, 60]}}}}],
            "path": [{"name": "follow", "target": "track", "bones": ["a", "b"], "order": 0}]})";
        // Replaces the first occurrence, so the text in from must match the JSON above to the
        // letter, spaces included.
        json.replace(json.find(c.from), std::string(c.from).size(), c.to);
        std::string error;
        EXPECT_EQ(readSkeletonJson(json, "bad.json", nullptr, 1, error), nullptr) << c.to;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
