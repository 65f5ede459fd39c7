/*
 * Runs a skeleton through the scene node that loads, animates and draws it, and inspects the
 * recorded batches instead of pixels. The fixture registers blank textures under the atlas page
 * names, then creates the node, so the textures have to be in the cache first. One test covers the
 * setup pose and its bounds, the other the animation queue and mirroring.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

class SkeletonNodeTest : public testing::Test {
protected:
    void SetUp() override {
        FileSystem::instance().setAssetRoot(std::string(FLAGRUN_TEST_DATA) + "/engine/skeleton/data");
        // Blank pages are enough because the tests look at vertices and blend modes, not at
        // colours.
        TextureCache::instance().addTexture(Texture::createFromImage(Image(64, 64)), "hero.png");
        TextureCache::instance().addTexture(Texture::createFromImage(Image(32, 32)), "flags.png");
        std::string error;
        node = SkeletonNode::create("hero.json", "hero.atlas", 0, &error);
        ASSERT_NE(node.get(), nullptr) << error;
    }
    void TearDown() override {
        // The node is let go before the cache is emptied and the pool drained, so nothing of this
        // test is carried into the next.
        node.reset();
        TextureCache::instance().removeAll();
        ReleasePool::current().drain();
    }
    std::vector<DrawContext::Batch> draw() {
        DrawContext context(nullptr);
        // The view holds the whole figure, which spans x -10 .. 13 and y 0 .. 40.
        context.setViewRect(Rect(-100, -100, 200, 200));
        node->visit(context, Affine{});
        // Batches are read only after the flush, which ends the batch still being gathered.
        context.flush();
        return context.recorded();
    }
    Ptr<SkeletonNode> node;
};

TEST_F(SkeletonNodeTest, DrawsEveryAttachmentInDrawOrderWithSlotBlending) {
    std::vector<DrawContext::Batch> batches = draw();
    std::size_t vertices = 0;
    bool additive = false;
    for (const auto& batch : batches) {
        vertices += batch.vertices.size();
        additive = additive || batch.blend == BlendMode::Additive;
    }
    EXPECT_GE(vertices, 4u + 4u + 3u + 3u);  // body, gem, cape, flag (batches may expand indices)
    EXPECT_TRUE(additive);                    // the gem's slot blends additively
    // The body gives -10 on the left and 0 .. 40 in height; the right edge at 13 comes from the
    // gem, which sticks out past the body's 10.
    Rect bounds = node->skeletonBounds();
    EXPECT_NEAR(bounds.minX(), -10, 1e-3);
    EXPECT_NEAR(bounds.maxX(), 13, 1e-3);
    EXPECT_NEAR(bounds.minY(), 0, 1e-3);
    EXPECT_NEAR(bounds.maxY(), 40, 1e-3);
}

TEST_F(SkeletonNodeTest, PlaysQueuesAndMirrors) {
    ASSERT_TRUE(node->setAnimation(0, "wave", false));
    ASSERT_TRUE(node->addAnimation(0, "walk", true));
    // Track 1 is refused even for a known animation, and track 0 refuses an unknown name. Neither
    // refusal may disturb what is already playing, as the next checks show.
    EXPECT_FALSE(node->setAnimation(1, "wave", true));
    EXPECT_FALSE(node->setAnimation(0, "fly", true));
    // Halfway through, the arm stands 45 degrees past its setup rotation of 90.
    node->update(0.5f);
    EXPECT_EQ(node->currentAnimation(), "wave");
    EXPECT_NEAR(node->skeleton().bones()[1].rotation, 135, 1e-3);
    // 1.25 seconds in total, which is past the end of "wave", so the queued "walk" has taken over.
    node->update(0.75f);
    EXPECT_EQ(node->currentAnimation(), "walk");
    node->setToSetupPose();
    EXPECT_NEAR(node->skeleton().bones()[1].rotation, 90, 1e-3);

    // The sign flip swaps the extremes: the old right edge 13 becomes the left edge -13, and -10
    // becomes 10.
    node->setScaleX(-1);
    Rect mirrored;
    for (const auto& batch : draw())
        for (const Vertex& v : batch.vertices) mirrored = mirrored.unionWith(Rect(v.position, Size()));
    EXPECT_NEAR(mirrored.maxX(), 10, 1e-3);  // x = -10 .. 13 before mirroring
    EXPECT_NEAR(mirrored.minX(), -13, 1e-3);
}

}  // namespace
}  // namespace eng
