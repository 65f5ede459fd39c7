// Bad rig descriptions are refused with the file and line of the fault, before
// any of them reaches a picture or a JSON file.
#include "SkeletonSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The head of a good description; each case appends the lines under test from line 5.
const char* const kRig =
    "art parts.svg\n"           // 1
    "size 40 80\n"              // 2
    "bone root - 20 80\n"       // 3
    "slot body root body\n";    // 4

// Gives each test its own scratch directory and a way to put rig files in it; the directory goes,
// with everything written there, when the test ends.
class SkeletonSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, since mkdtemp replaces the X's with the name it picked.
        char pattern[] = "/tmp/flagrun_skeleton_source_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns the full path for the reader to open. Writing the same name again replaces the old
    // content, and the file is closed by the end of the stream statement, so it can be read at
    // once.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    std::string dir_;
};

TEST_F(SkeletonSourceTest, AGoodRigReadsWithItsTimelinesAndStrips) {
    const std::string path = write("rig.strips", std::string(kRig) +
                                                     "group sway\n rotate root smooth 0:0 0.5:10\n"
                                                     "anim idle\n use sway\n"
                                                     "strip hero.png idle left 0 0.25\n");
    skel::SkeletonSource source;
    std::string error;
    ASSERT_TRUE(skel::readSkeletonSource(path, source, error)) << error;
    // The rig's name comes from the file name without its extension, as the text holds no skeleton
    // statement.
    EXPECT_EQ(source.name, "rig");
    // The group is not counted as an animation; its timelines show up only through the anim that
    // uses it.
    ASSERT_EQ(source.animations.size(), 1u);
    // The last key of the timeline taken from the group is at 0.5 s, and that sets the duration.
    EXPECT_DOUBLE_EQ(source.animations[0].duration(), 0.5);
    ASSERT_EQ(source.strips.size(), 1u);
    // The word "left" in the strip statement is what makes it mirrored.
    EXPECT_TRUE(source.strips[0].mirrored);
    EXPECT_EQ(source.strips[0].times, (std::vector<double>{0, 0.25}));
}

TEST_F(SkeletonSourceTest, BadLinesAreRefusedAtTheirLine) {
    struct Case {
        const char* lines;  // appended from line 5
        const char* expected;
    };
    const Case cases[] = {
        {"anim a\n rotate root 0:nan\n", "rig.skel:6: bad key \"0:nan\""},
        {"anim a\n translate root 0:1,inf\n", "rig.skel:6: bad key"},
        {"anim a\n rotate root 0:1 0:2\n", "rig.skel:6: key times must increase"},
        {"anim a\n rotate nobone 0:1\n", "rig.skel:6: anim a: unknown bone nobone"},
        {"anim a\n attach body 0:wing\n", "rig.skel:6: anim a: slot body has no part wing"},
        {"anim a\nanim a\n", "rig.skel:6: anim a defined twice"},
        {"size 0 80\n", "rig.skel:5: size needs w h above 0"},
        {"size 1e9 80\n", "rig.skel:5: size needs w h above 0"},
        {"cell -46 80\n", "rig.skel:5: cell needs w h above 0"},
        {"zoom 0 1\n", "rig.skel:5: zoom needs x y above 0"},
        {"origin 10 20 30\n", "rig.skel:5: origin needs x y"},
        {"anim a\n rotate root 0:1\nstrip x.png a right 0 0.1 oops\n", "rig.skel:7: bad strip time \"oops\""},
        {"anim a\n rotate root 0:1\nstrip x.png a right -1\n", "rig.skel:7: bad strip time \"-1\""},
        {"anim a\n rotate root 0:1\nstrip ../x.png a right 0\n", "rig.skel:7: strip ../x.png must lie inside"},
        {"strip x.png walk right 0\n", "rig.skel:5: strip x.png names unknown anim walk"},
        {"skeleton ../escape\n", "rig.skel:5: skeleton needs a plain name"},
    };
    for (const Case& c : cases) {
        // Each case rewrites the same rig.skel, which keeps the expected messages alike but for
        // line and fault.
        const std::string path = write("rig.skel", std::string(kRig) + c.lines);
        skel::SkeletonSource source;
        std::string error;
        EXPECT_FALSE(skel::readSkeletonSource(path, source, error)) << c.lines;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.lines << "gave: " << error;
    }
}

TEST_F(SkeletonSourceTest, AGroupThatUsesItselfDoublesItsTimelines) {
    // The group names itself while it is still being described, the case where a reader that
    // followed references could go round without end.
    const std::string path =
        write("rig.skel", std::string(kRig) + "group g\n rotate root 0:1\n use g\nanim a\n use g\n");
    skel::SkeletonSource source;
    std::string error;
    ASSERT_TRUE(skel::readSkeletonSource(path, source, error)) << error;
    // One timeline comes from "rotate" and one from "use g", which adds what the group held at
    // that point; the anim then takes both.
    EXPECT_EQ(source.animations.at(0).timelines.size(), 2u);
}

}  // namespace
