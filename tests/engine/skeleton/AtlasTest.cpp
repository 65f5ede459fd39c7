/*
 * Feeds atlas text and a path to readAtlas and checks either the pages and regions it fills in or
 * the error it sets. The good fixtures go through the same expectations, so both dialects must
 * give the same regions. The path does two jobs: page images are resolved against its directory,
 * and error messages name it.
 */
#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

#include "SkeletonFixture.h"

namespace eng {
namespace {

TEST(Atlas, ReadsPagesAndTrimmedRotatedRegionsInBothDialects) {
    for (const char* file : {"hero.atlas", "hero-3x.atlas"}) {
        Atlas atlas;
        std::string error;
        ASSERT_TRUE(readAtlas(test::skeletonFixture(file), "spine/hero.atlas", atlas, error)) << file << ": " << error;
        ASSERT_FALSE(atlas.pages.empty());
        EXPECT_EQ(atlas.pages[0].image, "spine/hero.png") << file;
        EXPECT_EQ(atlas.pages[0].width, 64) << file;
        EXPECT_TRUE(atlas.pages[0].linearFilter) << file;
        const AtlasRegion* gem = atlas.findRegion("gem");
        ASSERT_NE(gem, nullptr) << file;
        EXPECT_TRUE(gem->rotated) << file;
        EXPECT_EQ(gem->x, 30);
        EXPECT_EQ(gem->width, 8);
        // Width and height are the upright trimmed size, 8 x 6, even though the region is stored
        // turned. With offset 1 in an original width of 10, one column was trimmed on each side.
        EXPECT_EQ(gem->height, 6);
        EXPECT_EQ(gem->offsetX, 1);
        EXPECT_EQ(gem->offsetY, 2);
        EXPECT_EQ(gem->originalWidth, 10);
        // Rotated: the stored box is 6 wide and 8 tall.
        EXPECT_FLOAT_EQ(gem->u2, 36 / 64.0f);
        // The turn swaps the sides for both edges: u2 is x 30 plus the stored width 6, v2 the
        // stored height 8. Unswapped they would be 38 and 6.
        EXPECT_FLOAT_EQ(gem->v2, 8 / 64.0f);
        const AtlasRegion* body = atlas.findRegion("body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->originalWidth, 20);  // untrimmed: original = packed
    }
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(readAtlas(test::skeletonFixture("hero.atlas"), "spine/hero.atlas", atlas, error));
    EXPECT_TRUE(atlas.pages[0].premultipliedAlpha);
    ASSERT_EQ(atlas.pages.size(), 2u);
    EXPECT_EQ(atlas.findRegion("flag")->page, 1);
    EXPECT_EQ(atlas.findRegion("missing"), nullptr);
}

TEST(Atlas, RefusesBadAtlases) {
    // Expected is only a part of the message. The range cases miss by a little: bounds at 6 that
    // are 4 wide end at 10 on an 8 px page, and trim 2 plus 4 packed makes 6 against an original
    // width of 5.
    const struct {
        const char* what;
        std::string text;
        const char* expected;
    } cases[] = {
        {"entry before a page", "size: 4, 4", "line 1: entry \"size\" outside a page"},
        {"odd rotation", "p.png\nsize: 64, 64\nr\nbounds: 0, 0, 4, 4\nrotate: 45", "line 5: rotate: 45"},
        {"short bounds", "p.png\nr\nbounds: 0, 0, 4", "bounds needs 4 numbers"},
        {"negative bounds", "p.png\nr\nbounds: 0, -3, 4, 4", "out of range"},
        {"outside the page", "p.png\nsize: 8, 8\nr\nbounds: 6, 0, 4, 4", "lies outside its page"},
        {"trim larger than original", "p.png\nr\nbounds: 0, 0, 4, 4\noffsets: 2, 0, 5, 4", "exceeds its original"},
        {"page outside the root", "../../x.png\nsize: 8, 8", "leaves the asset root"},
        {"empty", "", "has no pages"},
        {"no regions", "p.png\nsize: 8, 8", "has no regions"},
        {"overlong name", "p.png\n" + std::string(2000, 'r') + "\nbounds: 0, 0, 1, 1", "line 2: region name is longer"},
    };
    for (const auto& bad : cases) {
        Atlas atlas;
        std::string error;
        EXPECT_FALSE(readAtlas(bad.text, "spine/bad.atlas", atlas, error)) << bad.what;
        EXPECT_NE(error.find("spine/bad.atlas"), std::string::npos) << bad.what << ": " << error;
        EXPECT_NE(error.find(bad.expected), std::string::npos) << bad.what << ": " << error;
    }
}

}  // namespace
}  // namespace eng
