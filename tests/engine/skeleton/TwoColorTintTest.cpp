/*
 * Checks two-colour tinting of a skeleton slot from JSON to drawn pixels. tintData parses one
 * small skeleton that both tests share. The first test follows the colours as numbers: setup pose,
 * two animations applied through AnimationState, then the reset. The second gives the same
 * skeleton an atlas over a hand-made texture, draws it through a DrawContext and reads the tinted
 * picture back from the recorded batch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"

namespace eng {
namespace {

constexpr float kTolerance = 1e-4f;

// A slot with a dark colour; "flash" keys both colours from white / black
// to red / green over a second, "warm" only the rgb of both.
std::shared_ptr<const SkeletonData> tintData(std::shared_ptr<const Atlas> atlas) {
    // The setup dark colour 408000 is 64, 128, 0 in bytes, and the light one is opaque red. Both
    // tests expect these numbers, so a change here has to be carried into them.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "r", "color": "ff0000ff", "dark": "408000"}],
        "skins": [{"name": "default", "attachments": {"s": {"r": {"width": 2, "height": 1}}}}],
        "animations": {
            "flash": {"slots": {"s": {"rgba2": [{"light": "ffffffff", "dark": "000000"},
                                                {"time": 1, "light": "ff000080", "dark": "00ff00"}]}}},
            "warm": {"slots": {"s": {"rgb2": [{"light": "00ff00", "dark": "0000ff"}]}}}}})";
    std::string error;
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "tint.json", atlas, 1, error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

TEST(TwoColorTint, TheDarkColourIsReadAnimatedAndReset) {
    // No atlas is needed here, because this test looks at slot colours and draws nothing.
    std::shared_ptr<const SkeletonData> data = tintData(nullptr);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // A reference into the skeleton, so the checks below see what apply and the reset write
    // without fetching the slot again.
    const Slot& slot = skeleton.slots()[0];
    EXPECT_NEAR(slot.dark.r, 64 / 255.0f, kTolerance);
    EXPECT_NEAR(slot.dark.g, 128 / 255.0f, kTolerance);
    AnimationState state(data);
    state.setAnimation("flash", false);
    // Half of the one-second key span: light green goes from 1 to 0 and gives 0.5, alpha gives (1
    // + 128/255) / 2, about 0.75.
    state.update(0.5f);
    state.apply(skeleton);
    EXPECT_NEAR(slot.color.g, 0.5f, kTolerance);
    EXPECT_NEAR(slot.color.a, (1 + 128 / 255.0f) / 2, kTolerance);
    EXPECT_NEAR(slot.dark.r, 0, kTolerance);
    EXPECT_NEAR(slot.dark.g, 0.5f, kTolerance);
    state.setAnimation("warm", false);  // rgb2: light alpha untouched
    state.update(0.1f);
    state.apply(skeleton);
    EXPECT_NEAR(slot.color.g, 1, kTolerance);
    EXPECT_NEAR(slot.color.a, 1, kTolerance);  // the setup alpha: "flash" no longer plays
    EXPECT_NEAR(slot.dark.b, 1, kTolerance);
    skeleton.setSlotsToSetupPose();
    EXPECT_NEAR(slot.dark.g, 128 / 255.0f, kTolerance);
}

// Black texels take the dark colour, white ones the light colour.
TEST(TwoColorTint, DrawsTheRegionTintedBetweenDarkAndLight) {
    FileSystem::instance().setAssetRoot(std::string(FLAGRUN_TEST_DATA) + "/engine/skeleton/data");
    Image page(4, 1);
    page.setPixel(1, 0, Color4{0, 0, 0, 255});
    page.setPixel(2, 0, Color4{255, 255, 255, 128});
    // The name has to match the page line of the atlas text below, which ties the region to this
    // picture.
    TextureCache::instance().addTexture(Texture::createFromImage(page), "tint.png");
    auto atlas = std::make_shared<Atlas>();
    std::string error;
    // The bounds start at x 1 and are 2 wide, so the region covers just the black and the
    // half-transparent white texel.
    ASSERT_TRUE(readAtlas("tint.png\nsize: 4, 1\nr\nbounds: 1, 0, 2, 1\n", "tint.atlas", *atlas, error)) << error;
    std::shared_ptr<const SkeletonData> data = tintData(atlas);
    ASSERT_TRUE(data);
    {
        Ptr<SkeletonNode> node = SkeletonNode::createWithData(data);
        DrawContext context(nullptr);
        context.setViewRect(Rect(-100, -100, 200, 200));
        node->visit(context, Affine{});
        context.flush();
        ASSERT_EQ(context.recorded().size(), 1u);
        const DrawContext::Batch& batch = context.recorded()[0];
        ASSERT_NE(batch.texture, nullptr);
        const Image& tinted = batch.texture->image();
        ASSERT_EQ(tinted.width(), 2);
        // Black becomes the dark colour and keeps its alpha of 255; white becomes the light colour
        // and keeps its alpha of 128.
        EXPECT_EQ(tinted.pixel(0, 0), (Color4{64, 128, 0, 255}));
        EXPECT_EQ(tinted.pixel(1, 0), (Color4{255, 0, 0, 128}));
        for (const Vertex& vertex : batch.vertices) {
            // The tint is already in the picture's texels, so the vertices carry the default
            // colour and do not tint a second time.
            EXPECT_EQ(vertex.color, Color4{});
            EXPECT_GE(vertex.uv.x, 0);  // uvs in the tinted picture
            EXPECT_LE(vertex.uv.x, 1);
        }
    }
    TextureCache::instance().removeAll();
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
