/*
 * Checks that deform keys move the vertices of meshes, paths, clipping polygons and bounding
 * boxes, and that keys which do not fit are refused on reading. Each playback test reads a JSON
 * skeleton, lets AnimationState apply the deform to the Skeleton, updates the world transforms and
 * then reads the moved points through computeWorldVertices or, for a path, through the bone that
 * rides on it. Offsets count single numbers, not vertices, so an offset of 2 skips the x and y of
 * an unweighted first vertex.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {
namespace {

constexpr float kTolerance = 1e-4f;

// A triangle mesh, unweighted on the root or weighted half-and-half to two
// bones 10 px apart; "bend" moves vertex 1 by (4, 2) at 0.5 s, back at 1 s.
std::shared_ptr<const SkeletonData> meshData(bool weighted) {
    // A weighted vertex is a bone count followed by a bone index, x, y and weight for each bone.
    // Vertex 1 is "2, 0, 10, 0, 0.5, 1, 0, 0, 0.5": (10, 0) on root and (0, 0) on tip, which
    // itself sits at x 10, so both halves meet at (10, 0).
    const std::string vertices = weighted ? "[1, 0, 0, 0, 1,  2, 0, 10, 0, 0.5, 1, 0, 0, 0.5,  1, 1, 0, 10, 1]"
                                          : "[0, 0, 10, 0, 0, 10]";
    // Weighted: vertex 1 has two entries, so its offset is written to both.
    const std::string offset = weighted ? R"("offset": 2, "vertices": [4, 2, 4, 2])" : R"("offset": 2, "vertices": [4, 2])";
    // The last key, at 1.25 s, lists no vertices, which means the undeformed mesh. The two keys
    // before it are equal, so the pose holds from 0.5 to 0.75 s and then moves back in a straight
    // line.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"},
        "bones": [{"name": "root"}, {"name": "tip", "parent": "root", "x": 10}],
        "slots": [{"name": "skin", "bone": "root", "attachment": "tri"}],
        "skins": [{"name": "default", "attachments": {"skin": {"tri": {"type": "mesh",
            "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "hull": 3, "vertices": )" + vertices + R"(}}}}],
        "animations": {
            "bend": {"attachments": {"default": {"skin": {"tri": {"deform": [
                {"time": 0.5, )" + offset + R"(, "curve": "stepped"}, {"time": 0.75, )" + offset + R"(}, {"time": 1.25}]}}}}},
            "rest": {"bones": {"root": {"rotate": [{"value": 0}]}}}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "mesh.json", nullptr, 1, error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

TEST(Deform, KeysMoveMeshVerticesWeightedOrNotAndReplacingRestoresThem) {
    // Both forms of the mesh describe the same vertex 1, so one table of expected positions serves
    // for both.
    for (bool weighted : {false, true}) {
        std::shared_ptr<const SkeletonData> data = meshData(weighted);
        ASSERT_TRUE(data);
        Skeleton skeleton(data);
        AnimationState state(data);
        std::vector<float> world;
        // Moves on by the given time and returns the world x and y of vertex 1. The state and the
        // skeleton persist between calls, so the steps add up.
        auto vertex1 = [&](float seconds) {
            state.update(seconds);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            EXPECT_EQ(skeleton.computeWorldVertices(0, world), 3);
            return std::pair{world[2], world[3]};
        };
        state.setAnimation("bend", false);
        // (time step, expected x, y of vertex 1): setup (10, 0) before the
        // first key, stepped, then linear back to setup.
        const struct {
            // The steps add up to 0.25, 0.5, 0.75, 1 and 1.25 s. At 1 s the time is half-way from
            // the key at 0.75 to the one at 1.25, so the offset (4, 2) has shrunk to (2, 1).
            float step, x, y;
        } frames[] = {{0.25f, 10, 0}, {0.25f, 14, 2}, {0.25f, 14, 2}, {0.25f, 12, 1}, {0.25f, 10, 0}};
        for (const auto& f : frames) {
            auto [x, y] = vertex1(f.step);
            EXPECT_NEAR(x, f.x, kTolerance) << weighted << " at " << state.currentTrackTime();
            EXPECT_NEAR(y, f.y, kTolerance) << weighted << " at " << state.currentTrackTime();
        }
        state.setAnimation("bend", false);
        // At 0.6 s the mesh is deformed, so the check after the switch would notice an offset left
        // behind in the slot.
        vertex1(0.6f);
        state.setAnimation("rest", false);  // keys no deform: the mesh's own vertices at once
        auto [x, y] = vertex1(0.1f);
        EXPECT_NEAR(x, 10, kTolerance) << weighted;
        EXPECT_NEAR(y, 0, kTolerance) << weighted;
    }
}

TEST(Deform, RefusesKeysThatDoNotFitTheMesh) {
    // ATTACHMENT and KEY are placeholders that each case fills in below. ATTACHMENT stands where a
    // JSON key belongs, so its replacements bring their own quotes.
    const std::string base = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh",
            "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 1, 0, 0, 1]}, "r": {"width": 1, "height": 1}}}}],
        "animations": {"a": {"attachments": {"default": {"s": {ATTACHMENT: {"deform": [KEY]}}}}}}})";
    const struct {
        const char* attachment;
        const char* key;
        const char* expected;
    } cases[] = {
        {"\"m\"", R"({"offset": 5, "vertices": [1, 2]})", "do not fit the mesh's 6 numbers"},
        {"\"m\"", R"({"offset": -2})", ""},  // no vertices: the offset is unused
        {"\"r\"", "{}", "a region has no vertices to deform"},
        {"\"x\"", "{}", "no such attachment"},
    };
    for (const auto& c : cases) {
        std::string json = base;
        json.replace(json.find("ATTACHMENT"), 10, c.attachment);
        json.replace(json.find("KEY"), 3, c.key);
        std::string error;
        bool read = readSkeletonJson(json, "bad.json", nullptr, 1, error) != nullptr;
        // An empty expected text marks input that must be accepted. The search below then succeeds
        // for any error string, so this line alone decides that case.
        EXPECT_EQ(read, std::string(c.expected).empty()) << c.key << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The deform is keyed on the default skin's mesh, while the slot shows the linked mesh of the gold
// skin. With timelines true the key reaches the linked mesh and moves x from 10 to 14; with false
// the linked mesh stays as it is.
TEST(Deform, LinkedMeshesFollowTheirParentsKeysUnlessTold) {
    for (bool follows : {true, false}) {
        const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
            "slots": [{"name": "skin", "bone": "root", "attachment": "tri"}],
            "skins": [{"name": "default", "attachments": {"skin": {"tri": {"type": "mesh",
                           "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 10, 0, 0, 10]}}}},
                      {"name": "gold", "attachments": {"skin": {"tri": {"type": "linkedmesh", "parent": "tri",
                           "skin": "default", "timelines": )" + std::string(follows ? "true" : "false") + R"(}}}}],
            "animations": {"bend": {"attachments": {"default": {"skin": {"tri": {"deform": [
                {"offset": 2, "vertices": [4, 2]}]}}}}}}})";
        std::string error;
        std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "linked.json", nullptr, 1, error);
        ASSERT_NE(data, nullptr) << error;
        Skeleton skeleton(data);
        ASSERT_TRUE(skeleton.setSkin("gold"));
        // Both skins use the name "tri", so the pointer is compared to make sure the slot really
        // shows gold's mesh. With the default mesh still in place, the deform would apply in both
        // cases.
        ASSERT_EQ(skeleton.slots()[0].attachment, data->findSkin("gold")->find(0, "tri"));
        AnimationState state(data);
        state.setAnimation("bend", false);
        state.update(0.1f);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        std::vector<float> world;
        ASSERT_EQ(skeleton.computeWorldVertices(0, world), 3);
        EXPECT_NEAR(world[2], follows ? 14 : 10, kTolerance) << follows;
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Deform keys on a path, a clipping polygon and a bounding box move their
// world vertices, and the path constraint follows the deformed path.
TEST(Deform, EveryVertexAttachmentDeformsAndThePathConstraintFollows) {
    // The path's points at x 0 and 30 have their handles evenly spaced between them, so distance
    // grows evenly along the line. Position 0.5 of a length of 30 puts the rider at x 15.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"},
        "bones": [{"name": "root"}, {"name": "rider", "parent": "root"}],
        "slots": [{"name": "track", "bone": "root", "attachment": "line"},
                  {"name": "clip", "bone": "root", "attachment": "window"},
                  {"name": "hit", "bone": "root", "attachment": "box"}],
        "skins": [{"name": "default", "attachments": {
            "track": {"line": {"type": "path", "vertexCount": 6, "lengths": [30, 60],
                               "vertices": [-10, 0, 0, 0, 10, 0, 20, 0, 30, 0, 40, 0]}},
            "clip": {"window": {"type": "clipping", "vertexCount": 3, "vertices": [0, 0, 10, 0, 0, 10]}},
            "hit": {"box": {"type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 10, 0, 0, 10]}}}}],
        "path": [{"name": "ride", "target": "track", "bones": ["rider"], "position": 0.5}],
        "animations": {"lift": {"attachments": {"default": {
            "track": {"line": {"deform": [{"vertices": [0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5]}]}},
            "clip": {"window": {"deform": [{"offset": 2, "vertices": [4, 2]}]}},
            "hit": {"box": {"deform": [{"offset": 2, "vertices": [4, 2]}]}}}}}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "vertex-attachments.json", nullptr, 1, error);
    ASSERT_NE(data, nullptr) << error;
    Skeleton skeleton(data);
    AnimationState state(data);
    std::vector<float> world;
    for (bool lifted : {false, true}) {
        if (lifted) state.setAnimation("lift", false);
        // The first pass runs with no animation set and gives the undeformed positions to compare
        // with.
        state.update(0.1f);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        const float lift = lifted ? 5.0f : 0.0f, shift = lifted ? 4.0f : 0.0f;
        // Every vertex of the path is lifted by the same 5, so its length is unchanged: the rider
        // keeps its x and only its y follows.
        EXPECT_NEAR(skeleton.bones()[1].worldX, 15, kTolerance) << lifted;
        EXPECT_NEAR(skeleton.bones()[1].worldY, lift, kTolerance) << lifted;
        // Slots 1 and 2 are the clipping polygon and the bounding box, which have the same
        // vertices and the same key. The path in slot 0 is checked through the rider.
        for (int slot : {1, 2}) {
            ASSERT_EQ(skeleton.computeWorldVertices(slot, world), 3);
            EXPECT_NEAR(world[2], 10 + shift, kTolerance) << slot << " " << lifted;
            EXPECT_NEAR(world[3], shift / 2, kTolerance) << slot << " " << lifted;
        }
    }
}

}  // namespace
}  // namespace eng
