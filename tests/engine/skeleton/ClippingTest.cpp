/*
 * Checks clipping twice: on SkeletonClipper alone with hand-made triangles, and through a
 * SkeletonNode drawn into a recording DrawContext. Both measure the area of the triangles that
 * come out, so the checks do not depend on how the clipper splits them. The second test needs its
 * steps in order: atlas and texture, skeleton data, node, visit, flush, and only then the recorded
 * batches.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"
#include "engine/skeleton/SkeletonClipper.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"

namespace eng {
namespace {

// Sums half the absolute cross product of each vertex triple, so winding does not matter.
// Overlapping triangles count twice, which means pieces that cover the same spot would show up as
// too much area.
float area(const std::vector<Vertex>& triangles) {
    float total = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return total;
}

TEST(SkeletonClipper, KeepsExactlyThePartInsideAConcavePolygon) {
    // A 10 x 10 square, uv 0..1 across it, cut by an L (clockwise, as some files wind it).
    const Vertex square[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 1}},
                              {{10, 0}, {255, 255, 255, 255}, {1, 1}},
                              {{10, 10}, {255, 255, 255, 255}, {1, 0}},
                              {{0, 10}, {255, 255, 255, 255}, {0, 0}}};
    const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    SkeletonClipper clipper;
    // The corner at (5, 0) is the concave one. Filling the polygon out to its convex hull would
    // also keep the part under the line from (5, 5) to (15, 0), giving 43.75 instead of 25.
    clipper.begin({-5, -5, -5, 5, 5, 5, 5, 0, 15, 0, 15, -5});  // L: inside the square only [0,5] x [0,5]
    std::vector<Vertex> out;
    clipper.clip(square, indices, 6, out);
    EXPECT_NEAR(area(out), 25, 1e-3f);
    for (const Vertex& v : out) {
        EXPECT_LE(v.position.x, 5 + 1e-4f);
        EXPECT_LE(v.position.y, 5 + 1e-4f);
        EXPECT_NEAR(v.uv.x, v.position.x / 10, 1e-4f);  // taken from where it lies
        EXPECT_NEAR(v.uv.y, 1 - v.position.y / 10, 1e-4f);
    }
    out.clear();
    // A second begin replaces the L; the output is cleared first so that only this polygon can
    // account for what is in it.
    clipper.begin({20, 20, 30, 20, 25, 30});  // outside the square: nothing left
    clipper.clip(square, indices, 6, out);
    EXPECT_TRUE(out.empty());
}

TEST(Clipping, CutsTheSlotsFromTheClipToItsEndSlot) {
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "clip", "bone": "root", "attachment": "window"},
                  {"name": "a", "bone": "root", "attachment": "box"}, {"name": "b", "bone": "root", "attachment": "box"},
                  {"name": "c", "bone": "root", "attachment": "box"}],
        "skins": [{"name": "default", "attachments": {
            "clip": {"window": {"type": "clipping", "end": "b", "vertexCount": 3, "vertices": [0, 0, 20, 0, 0, 20]}},
            "a": {"box": {"width": 20, "height": 20, "x": 10, "y": 10}},
            "b": {"box": {"width": 20, "height": 20, "x": 10, "y": 10}},
            "c": {"box": {"width": 20, "height": 20, "x": 10, "y": 10}}}}]})";
    auto atlas = std::make_shared<Atlas>();
    std::string error;
    ASSERT_TRUE(readAtlas("clip.png\nsize: 32, 32\nbox\nbounds: 0, 0, 20, 20\n", "clip.atlas", *atlas, error)) << error;
    // The key is the page name from the atlas text above, and the blank 32 x 32 image matches the
    // size given there.
    TextureCache::instance().addTexture(Texture::createFromImage(Image(32, 32)), "clip.png");
    std::shared_ptr<const SkeletonData> data = readSkeletonJson(json, "clip.json", atlas, 1, error);
    ASSERT_NE(data, nullptr) << error;
    Ptr<SkeletonNode> node = SkeletonNode::createWithData(data);
    DrawContext context(nullptr);
    // The view encloses the boxes, which are centred on (10, 10) and span 0 to 20, so the clip
    // polygon alone reduces the area.
    context.setViewRect(Rect(-50, -50, 100, 100));
    node->visit(context, Affine{});
    context.flush();
    float total = 0;
    for (const DrawContext::Batch& batch : context.recorded()) {
        // Indices refer to the vertices of their own batch. Summing over all batches keeps the
        // result the same however the slots are grouped.
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            Vec2 a = batch.vertices[std::size_t(batch.indices[i])].position;
            Vec2 b = batch.vertices[std::size_t(batch.indices[i + 1])].position;
            Vec2 c = batch.vertices[std::size_t(batch.indices[i + 2])].position;
            total += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        }
    }
    // a and b cut to the 200 px^2 triangle; c, after the end slot, whole (400).
    EXPECT_NEAR(total, 200 + 200 + 400, 1e-2f);
    // The node goes before the cache is emptied and the pool drained. The cache is shared by the
    // whole process, so a leftover "clip.png" would be visible to later tests.
    node.reset();
    TextureCache::instance().removeAll();
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
