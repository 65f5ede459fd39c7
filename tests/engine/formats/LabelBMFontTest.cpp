/*
 * Checks that a bitmap font label takes its size from its text and passes its opacity on to the
 * vertices it draws. The label is visited with a drawing context that has no renderer, and the
 * recorded batches are examined instead of pixels.
 */
#include "engine/scene/LabelBMFont.h"

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

TEST(LabelBMFont, SizesToItsTextAndDrawsWithTheNodesOpacity) {
    FileSystem::instance().setAssetRoot(std::string(FLAGRUN_TEST_DATA) + "/engine/formats/data");
    // The pages are cached beforehand under the names the descriptor gives them, so blank pictures
    // serve in place of real files.
    TextureCache::instance().addTexture(Texture::createFromImage(Image(256, 128)), "fonts/bubble_0.png");
    TextureCache::instance().addTexture(Texture::createFromImage(Image(256, 128)), "fonts/bubble_1.png");
    Ptr<LabelBMFont> label = LabelBMFont::create("AV", "fonts/bubble.fnt");
    ASSERT_NE(label.get(), nullptr);
    EXPECT_EQ(label->contentSize(), Size(19 - 2 + 20, 36));
    EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));
    label->setString("A\nAV");
    // The wider second line sets the width, 19 - 2 + 20 = 37.
    EXPECT_EQ(label->contentSize(), Size(37, 72));

    label->setOpacity(128);
    DrawContext context(nullptr);
    context.setViewRect(Rect(-400, -400, 800, 800));
    label->visit(context, Affine{});
    context.flush();
    std::size_t vertices = 0;
    for (const auto& batch : context.recorded()) {
        vertices += batch.vertices.size();
        for (const Vertex& v : batch.vertices) EXPECT_EQ(v.color.a, 128);
    }
    EXPECT_EQ(vertices, 3u * 6u);  // three glyphs, two triangles each, over two pages
    EXPECT_EQ(LabelBMFont::create("x", "fonts/missing.fnt"), nullptr);

    // The caches outlive the test, so the label and its pages are let go here.
    label.reset();
    TextureCache::instance().removeAll();
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
