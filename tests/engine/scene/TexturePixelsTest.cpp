// A picture loaded from a file is held once: by the renderer after upload,
// its copy in memory freed and decoded again only when someone asks.
#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

constexpr Color4 kDot{10, 200, 30, 255};

// The texture drawn whole into a fresh headless renderer; its picture back.
Image drawn(Texture* texture) {
    const int width = texture->pixelWidth(), height = texture->pixelHeight();
    const Rect view(0, 0, float(width), float(height));
    constexpr Color4 kBlack{0, 0, 0, 255};
    auto renderer = SdlRenderer::createHeadless(width, height);
    Ptr<Texture> target = Texture::createRenderTarget(width, height);
    Image frame;
    renderer->beginFrame(kBlack);
    renderer->pushRenderTarget(target.get(), view, &kBlack);
    {
        DrawContext context(renderer.get());
        context.setViewRect(view);
        context.drawQuad(texture, view, Affine{}, view.size, {255, 255, 255, 255});
        context.flush();
    }
    EXPECT_TRUE(renderer->readPixels(frame, nullptr));
    renderer->popRenderTarget();
    renderer->endFrame(false);
    return frame;
}

TEST(TexturePixels, AFilePictureIsFreedAfterUploadAndDecodedAgainForAnotherRenderer) {
    testing::TempDir root;
    Image picture(4, 2, kDot);
    picture.setPixel(3, 1, {255, 0, 0, 255});
    std::string error;
    ASSERT_TRUE(picture.savePng(root / "dot.png", &error)) << error;
    FileSystem::instance().setAssetRoot(root.path());
    Texture* texture = TextureCache::instance().addImage("dot.png");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->holdsImage()) << "kept until a renderer has it";

    const Image first = drawn(texture);
    EXPECT_FALSE(texture->holdsImage());
    EXPECT_EQ(first.pixel(0, 0), kDot);
    // A second renderer (the first is gone) still gets the picture.
    const Image second = drawn(texture);
    EXPECT_EQ(second.bytes(), first.bytes());
    // And so does anyone reading the pixels.
    EXPECT_EQ(texture->image().pixel(0, 0), kDot);

    TextureCache::instance().removeAll();
    ReleasePool::current().drain();
}

TEST(TexturePixels, APictureMadeInMemoryKeepsItsPixels) {
    Ptr<Texture> texture = Texture::createFromImage(Image(2, 2, kDot));
    drawn(texture.get());
    EXPECT_TRUE(texture->holdsImage()) << "nothing could decode it again";
    EXPECT_EQ(texture->image().pixel(1, 1), kDot);
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
