// DrawContext triangle lists: mapped by the transform, batched with quads of
// the same texture, and triangles naming missing vertices dropped.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"

namespace eng {
namespace {

TEST(DrawContext, TriangleListsAreTransformedBatchedAndCheckedForBadIndices) {
    Ptr<Texture> texture = Texture::createFromImage(Image(8, 8, {255, 255, 255, 255}));
    const Vertex mesh[3] = {{{0, 0}, {}, {0, 0}}, {{2, 0}, {}, {1, 0}}, {{0, 2}, {}, {0, 1}}};
    // Triangle 0 is fine, triangle 1 names vertex 7 of 3, the trailing pair is incomplete.
    const std::uint16_t indices[] = {0, 1, 2, 2, 1, 7, 0, 1};
    Affine moved;
    moved.tx = 10;
    moved.ty = 20;

    DrawContext context(nullptr);
    context.drawQuad(texture, Rect(0, 0, 8, 8), Affine{}, Size(8, 8), {255, 255, 255, 255});
    context.drawTriangles(texture, moved, mesh, 3, indices, 8);
    context.drawTriangles(texture, Affine{}, mesh, 3);  // no indices: three by three
    context.drawSolidRect(Rect(1, 1, 2, 2), moved, {0, 0, 0, 255});
    context.flush();

    ASSERT_EQ(context.recorded().size(), 2u) << "one batch per run of the same texture";
    const auto& batch = context.recorded()[0];
    EXPECT_EQ(batch.indices.size(), 6u + 3u + 3u);
    for (int index : batch.indices) ASSERT_LT(index, int(batch.vertices.size()));
    EXPECT_EQ(batch.vertices[4 + 1].position, Vec2(12, 20)) << "mesh vertices go through the transform";

    const auto& solid = context.recorded()[1];
    EXPECT_EQ(solid.texture, nullptr);
    EXPECT_EQ(solid.vertices[0].position, Vec2(11, 21));
    EXPECT_EQ(solid.vertices[3].position, Vec2(13, 23));
    ReleasePool::current().drain();
}

// A quad wholly outside the view is never batched, so it neither reaches the
// renderer nor splits the batch of the quads around it; one that only
// reaches into the view, or touches its edge, still goes.
TEST(DrawContext, QuadsOutsideTheViewAreDroppedBeforeBatching) {
    Ptr<Texture> first = Texture::createFromImage(Image(8, 8, {255, 255, 255, 255}));
    Ptr<Texture> second = Texture::createFromImage(Image(8, 8, {0, 0, 0, 255}));
    const Color4 white{255, 255, 255, 255};
    auto at = [](float x, float y) {
        Affine placed;
        placed.tx = x;
        placed.ty = y;
        return placed;
    };
    DrawContext context(nullptr);
    context.setViewRect(Rect(0, 0, 100, 50));
    context.drawQuad(first, Rect(0, 0, 8, 8), at(10, 10), Size(8, 8), white);
    context.drawQuad(second, Rect(0, 0, 8, 8), at(101, 10), Size(8, 8), white);   // right of the view
    context.drawQuad(second, Rect(0, 0, 8, 8), at(10, -9), Size(8, 8), white);    // below it
    context.drawQuad(first, Rect(0, 0, 8, 8), at(-4, 45), Size(8, 8), white);     // reaches in at a corner
    context.drawQuad(first, Rect(0, 0, 8, 8), at(100, 50), Size(8, 8), white);    // touches the corner
    context.flush();

    ASSERT_EQ(context.recorded().size(), 1u);
    EXPECT_EQ(context.recorded()[0].texture, first.get());
    EXPECT_EQ(context.recorded()[0].vertices.size(), 3u * 4u);
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
