/*
 * Checks how frame sequences choose the image that a region or mesh attachment shows. The first
 * test calls sequenceFrame directly with a mode, start index, delay and elapsed time. The later
 * ones go through the whole path: an atlas and a JSON skeleton are read, AnimationState applies
 * the sequence keys, and slotRegion gives the atlas region for the slot. Reading must fail when a
 * sequence lacks its count or one of its frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {
namespace {

TEST(Sequence, EveryModeStepsThroughTheFrames) {
    // Four frames, a tenth of a second each.
    const struct {
        SequenceMode mode;
        int index;
        float elapsed;
        int frame;
    } cases[] = {
        {SequenceMode::Hold, 2, 5, 2},
        {SequenceMode::Once, 0, 0.25f, 2},         {SequenceMode::Once, 0, 1, 3},
        {SequenceMode::Loop, 0, 0.5f, 1},          {SequenceMode::Loop, 1, 0.3f, 0},  // an exact multiple of the delay
        {SequenceMode::Pingpong, 0, 0.4f, 2},      {SequenceMode::Pingpong, 0, 0.7f, 1},
        {SequenceMode::OnceReverse, 0, 0.1f, 2},   {SequenceMode::OnceReverse, 0, 0.9f, 0},
        {SequenceMode::LoopReverse, 0, 0.5f, 2},
        {SequenceMode::PingpongReverse, 0, 0, 3},  {SequenceMode::PingpongReverse, 0, 0.2f, 1},
        {SequenceMode::PingpongReverse, 0, 0.4f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sequenceFrame(c.mode, c.index, 0.1f, c.elapsed, 4), c.frame) << int(c.mode) << " " << c.elapsed;
    // The pingpong period is twice the count less 2, which is 0 for one frame, so this case must
    // not reach a division by the period.
    EXPECT_EQ(sequenceFrame(SequenceMode::Pingpong, 0, 0.1f, 0.3f, 1), 0);  // one frame: no way back
}

// A wing of nine frames "left-wing01" ... "left-wing09" and a two-frame mesh,
// keyed as a flying loop: loop from 0 s, hold frame 0 at 0.6 s, loop from
// frame 1 at 0.7333 s, from frame 2 twice as fast at 0.8 s, hold frame 7 at 0.9667 s.
std::shared_ptr<const SkeletonData> wingData() {
    // The region names are the sequence's path followed by the frame number, padded to the given
    // digits. Counting starts at 1 here, so frame index 2 is "left-wing03".
    std::string atlasText = "wing.png\nsize: 128, 16\n";
    for (int frame = 1; frame <= 9; ++frame)
        atlasText += "left-wing0" + std::to_string(frame) + "\nbounds: " + std::to_string(frame * 12) + ", 0, 10, 10\n";
    atlasText += "skin1\nbounds: 0, 10, 4, 4\nskin2\nbounds: 4, 10, 4, 4\n";
    auto atlas = std::make_shared<Atlas>();
    std::string error;
    EXPECT_TRUE(readAtlas(atlasText, "spine/wing.atlas", *atlas, error)) << error;
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "wing", "bone": "root", "attachment": "wing"}, {"name": "hide", "bone": "root", "attachment": "hide"}],
        "skins": [{"name": "default", "attachments": {
            "wing": {"wing": {"path": "left-wing", "width": 10, "height": 10,
                              "sequence": {"count": 9, "start": 1, "digits": 2, "setup": 2}}},
            "hide": {"hide": {"type": "mesh", "path": "skin", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                              "vertices": [0, 0, 4, 0, 0, 4], "sequence": {"count": 2}}}}}],
        "animations": {"flying": {"attachments": {"default": {
            "wing": {"wing": {"sequence": [{"mode": "loop", "delay": 0.0667}, {"time": 0.6}, {"time": 0.7333, "mode": "loop", "index": 1},
                                           {"time": 0.8, "mode": "loop", "index": 2, "delay": 0.0333}, {"time": 0.9667, "index": 7}]}},
            "hide": {"hide": {"sequence": [{"mode": "loop", "delay": 0.5}]}}}}}}})";
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "spine/wing.json", atlas, 1, error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

TEST(Sequence, KeysPickTheFrameARegionOrMeshShows) {
    std::shared_ptr<const SkeletonData> data = wingData();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    EXPECT_EQ(skeleton.slotRegion(0)->name, "left-wing03");  // the setup frame
    EXPECT_EQ(skeleton.slotRegion(1)->name, "skin1");
    // The mesh's sequence runs by its own delay of 0.5 s: frame 0 at 0.3 s, and frame 1 at each of
    // the later times.
    const struct {
        float time;
        const char* wing;
        const char* hide;
    } poses[] = {
        {0.3f, "left-wing05", "skin1"},  // 0.3 / 0.0667: frame 4
        {0.65f, "left-wing01", "skin2"},  // held at frame 0
        {0.85f, "left-wing04", "skin2"},  // 2 + 0.05 / 0.0333: frame 3
        {0.99f, "left-wing08", "skin2"},
    };
    for (const auto& pose : poses) {
        // Each pose gets a new state but writes to the same skeleton, so every apply must replace
        // the frame left by the pose before it.
        AnimationState state(data);
        state.setAnimation("flying", false);
        state.update(pose.time);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        EXPECT_EQ(skeleton.slotRegion(0)->name, pose.wing) << pose.time;
        const AtlasRegion* frame = skeleton.slotRegion(1);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->name, pose.hide) << pose.time;
        // The mesh's uvs map into the frame's own rectangle.
        std::vector<float> uvs;
        Skeleton::computeUvs(*skeleton.slots()[1].attachment, frame, uvs);
        // The mesh's first uv is (0, 0), which has to land on the left edge of the frame shown and
        // so changes along with it.
        EXPECT_FLOAT_EQ(uvs[0], frame->u) << pose.time;
    }
    // Resetting the slots must also drop the frame chosen by the keys, or the wing would stay on
    // "left-wing08".
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.slotRegion(0)->name, "left-wing03");
}

TEST(Sequence, RefusesAMissingFrameOrCount) {
    auto atlas = std::make_shared<Atlas>();
    std::string error;
    ASSERT_TRUE(readAtlas("a.png\nsize: 8, 8\nf1\nbounds: 0, 0, 2, 2\n", "spine/a.atlas", *atlas, error)) << error;
    const struct {
        const char* sequence;
        const char* expected;
    } cases[] = {
        {R"({"count": 2})", "region \"f2\" (sequence frame 1) is not in the atlas"},
        {R"({"start": 1})", "needs a count"},
    };
    for (const auto& c : cases) {
        const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
            "slots": [{"name": "s", "bone": "root"}],
            "skins": [{"name": "default", "attachments": {"s": {"f": {"width": 2, "height": 2, "sequence": )" +
                                 std::string(c.sequence) + "}}}}]}";
        EXPECT_EQ(readSkeletonJson(json, "spine/a.json", atlas, 1, error), nullptr) << c.sequence;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
