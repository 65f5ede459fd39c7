/*
 * Checks the pose arithmetic against values worked out by hand: world matrices of bones, world
 * vertices and texture coordinates of attachments, and the choice of attachment by skin. A
 * Skeleton is built from shared read-only data and is in its setup pose at once, so the tests read
 * it straight after construction. Two helpers look bones and slots up by name and compare within a
 * small tolerance; small inline JSON texts cover cases that the hero fixture doesn't isolate.
 */
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixture.h"

namespace eng {
namespace {

constexpr float kTolerance = 1e-4f;

// The matrix is [[a, b], [c, d]]: (a, c) is where the bone's x axis points in the world and (b, d)
// where its y axis points. A 90 degree turn is therefore 0, -1, 1, 0.
struct ExpectedBone {
    const char* name;
    float worldX, worldY, a, b, c, d;
};

void expectBones(const Skeleton& skeleton, std::initializer_list<ExpectedBone> expected) {
    for (const ExpectedBone& e : expected) {
        int index = skeleton.data().findBone(e.name);
        // Stops before a negative index is used. It leaves this helper only; the calling test goes
        // on.
        ASSERT_GE(index, 0) << e.name;
        const Bone& bone = skeleton.bones()[std::size_t(index)];
        EXPECT_NEAR(bone.worldX, e.worldX, kTolerance) << e.name;
        EXPECT_NEAR(bone.worldY, e.worldY, kTolerance) << e.name;
        EXPECT_NEAR(bone.a, e.a, kTolerance) << e.name;
        EXPECT_NEAR(bone.b, e.b, kTolerance) << e.name;
        EXPECT_NEAR(bone.c, e.c, kTolerance) << e.name;
        EXPECT_NEAR(bone.d, e.d, kTolerance) << e.name;
    }
}

void expectVertices(const Skeleton& skeleton, const char* slot, std::vector<float> expected) {
    std::vector<float> vertices;
    // The output is flat, x then y for each vertex, so a quad gives 8 numbers and a triangle 6.
    skeleton.computeWorldVertices(skeleton.data().findSlot(slot), vertices);
    // Sizes must agree first, since the loop indexes both vectors by the expected length.
    ASSERT_EQ(vertices.size(), expected.size()) << slot;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(vertices[i], expected[i], kTolerance) << slot << " " << i;
}

TEST(Skeleton, SetupPoseWorldTransformsForEveryInheritMode) {
    // The rows to compare are the last two: they differ only in d, where -1 keeps the mirroring of
    // the parent and 1 removes it.
    Skeleton skeleton(test::heroData());
    // arm: 90 degrees at (10, 0); parent: 90 degrees, scale (2, 3): [[0, -3], [2, 0]].
    expectBones(skeleton, {
        {"root", 0, 0, 1, 0, 0, 1},
        {"arm", 10, 0, 0, -1, 1, 0},
        {"hand", 10, 20, 0, -1, 1, 0},
        {"normal", 0, 2, 0, -3, 2, 0},
        {"onlyTranslation", 0, 2, 1, 0, 0, 1},
        // The parent's scales (2 along its x, 3 along its y) stay on those world axes, unturned.
        {"noRotationOrReflection", 0, 2, 3, 0, 0, 2},
        {"noScale", 0, 2, 0, -1, 1, 0},
        {"noScaleOrReflection", 0, 2, 0, -1, 1, 0},
        {"mirroredNoScale", 0, 0, 1, 0, 0, -1},
        {"mirroredNoScaleOrReflection", 0, 0, 1, 0, 0, 1},
    });
}

TEST(Skeleton, NoScaleBonesTurnWithTheirAxisThroughANonUniformParent) {
    // Parent [[0, -3], [2, 0]] carries a 45 degree axis (1, 1) to (-3, 2): the
    // bone points that way, unscaled.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"},
        {"name": "parent", "parent": "root", "rotation": 90, "scaleX": 2, "scaleY": 3},
        {"name": "noScale", "parent": "parent", "x": 1, "rotation": 45, "transform": "noScale"},
        {"name": "noScaleOrReflection", "parent": "parent", "x": 1, "rotation": 45, "transform": "noScaleOrReflection"}]})";
    std::string error;
    // No atlas is needed, as this skeleton has bones only.
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "turned.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    Skeleton skeleton(data);
    // The length of (-3, 2) is the root of 13, so the axis is about (-0.832, 0.555), an angle near
    // 146 degrees. Adding the rotations, 90 + 45, would give 135 and fail here: the unequal scales
    // bend the direction, and only then is the length removed. The position still uses the full
    // parent matrix: (1, 0) goes to (0, 2).
    const float cs = -3 / std::sqrt(13.0f), sn = 2 / std::sqrt(13.0f);
    expectBones(skeleton, {
        {"noScale", 0, 2, cs, -sn, sn, cs},
        {"noScaleOrReflection", 0, 2, cs, -sn, sn, cs},
    });
}

TEST(Skeleton, WorldVerticesOfRegionsAndMeshes) {
    // The arm maps a local (x, y) to (10 - y, x). For the second cape vertex, (10, 0) on the root
    // stays (10, 0) and (10, 0) on the arm becomes (10, 10); half of each adds up to (10, 5). The
    // gem's first corner (-4, -3) becomes (10 + 3, 20 - 4), which is (13, 16).
    Skeleton skeleton(test::heroData());
    // Untrimmed 20 x 40 region centred 20 above the root: bottom-left, top-left, top-right, bottom-right.
    expectVertices(skeleton, "body", {-10, 0, -10, 40, 10, 40, 10, 0});
    // Trimmed region (8 x 6 kept of 10 x 10, 1 cut at the left, 2 at the bottom) on the
    // hand, turned 90 degrees: box (-4..4, -3..3) maps to (10 - y, 20 + x).
    expectVertices(skeleton, "gem", {13, 16, 7, 16, 7, 24, 13, 24});
    // Weighted: (0,0) on root; half (10,0) on root + half (10,0) on arm; (0,5) on hand.
    expectVertices(skeleton, "cape", {0, 0, 10, 5, 5, 20});
    // Unweighted, in the arm's space.
    expectVertices(skeleton, "flag", {10, 0, 10, 10, 0, 0});

    std::vector<float> uvs;
    // The 8 x 6 region lies on its side in the 64 pixel page, taking 6 across (30 .. 36) and 8
    // down (0 .. 8). The corners keep the order of the world vertices, so the step from
    // bottom-left to top-left runs along u, from 36 to 30.
    Skeleton::computeUvs(*skeleton.slots()[1].attachment, uvs);  // gem, rotated in the page
    const std::vector<float> gemUvs{36 / 64.f, 8 / 64.f, 30 / 64.f, 8 / 64.f, 30 / 64.f, 0, 36 / 64.f, 0};
    ASSERT_EQ(uvs.size(), gemUvs.size());
    for (std::size_t i = 0; i < uvs.size(); ++i) EXPECT_NEAR(uvs[i], gemUvs[i], kTolerance) << i;
    Skeleton::computeUvs(*skeleton.slots()[3].attachment, uvs);  // flag mesh on the 32 x 32 page
    // The values are u, v pairs: index 1 is the first vertex's v and index 2 the second vertex's
    // u.
    EXPECT_NEAR(uvs[1], 10 / 32.f, kTolerance);
    EXPECT_NEAR(uvs[2], 10 / 32.f, kTolerance);
}

TEST(Skeleton, MirroringAndLoadScale) {
    Skeleton mirrored(test::heroData());
    mirrored.scaleX = -1;
    // Assigning scaleX only changes the field; the bones' world matrices follow when this is
    // called. Mirroring negates worldX, a and b, and leaves worldY, c and d alone.
    mirrored.updateWorldTransform();
    expectBones(mirrored, {{"hand", -10, 20, 0, 1, 1, 0}});
    expectVertices(mirrored, "body", {10, 0, 10, 40, -10, 40, -10, 0});

    // The load scale multiplies lengths, not matrices: the hand moves from (10, 20) to (20, 40)
    // while its axes stay unit length. Weighted vertices grow alike, because their offsets scale
    // and their weights don't.
    Skeleton doubled(test::heroData(2));
    expectBones(doubled, {{"hand", 20, 40, 0, -1, 1, 0}});
    expectVertices(doubled, "body", {-20, 0, -20, 80, 20, 80, 20, 0});
    expectVertices(doubled, "cape", {0, 0, 20, 10, 10, 40});
}

TEST(Skeleton, NamedSkinFallsBackToDefaultAndLinkedMeshKeepsItsParentGeometry) {
    Skeleton skeleton(test::heroData());
    ASSERT_TRUE(skeleton.setSkin("gold"));
    EXPECT_EQ(skeleton.slots()[1].attachment->path, "gem_gold");
    EXPECT_EQ(skeleton.slots()[0].attachment->path, "body");  // only in default
    // The gold cape is a linked mesh: its region is its own, but its vertices must equal those of
    // the default cape.
    const Attachment* cape = skeleton.slots()[2].attachment;
    ASSERT_NE(cape, nullptr);
    EXPECT_EQ(cape->region->name, "cape_gold");
    expectVertices(skeleton, "cape", {0, 0, 10, 5, 5, 20});
    EXPECT_FALSE(skeleton.setSkin("silver"));
    EXPECT_TRUE(skeleton.setAttachment("gem", ""));
    // A slot can be without an attachment, so code that reads this pointer has to allow for null.
    EXPECT_EQ(skeleton.slots()[1].attachment, nullptr);
    EXPECT_FALSE(skeleton.setAttachment("gem", "nothing"));
}

TEST(Skeleton, SkinsSwapAttachmentsByTheirKeyNotTheirImageName) {
    // An attachment's "name" only picks its image; slots and skins use the key.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
        "skins": [{"name": "default", "attachments": {"s": {"a": {"name": "plain", "width": 2, "height": 2}}}},
                  {"name": "other", "attachments": {"s": {"a": {"name": "fancy", "width": 4, "height": 4}}}}]})";
    std::string error;
    // Attachments load without an atlas as well, which is enough here because only their paths are
    // compared.
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "keys.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    Skeleton skeleton(data);
    ASSERT_NE(skeleton.slots()[0].attachment, nullptr);
    EXPECT_EQ(skeleton.slots()[0].attachment->path, "plain");
    // The slot keeps asking for key "a"; the new skin has its own entry under that key, so the
    // path changes from "plain" to "fancy".
    ASSERT_TRUE(skeleton.setSkin("other"));
    ASSERT_NE(skeleton.slots()[0].attachment, nullptr);
    EXPECT_EQ(skeleton.slots()[0].attachment->path, "fancy");
}

}  // namespace
}  // namespace eng
