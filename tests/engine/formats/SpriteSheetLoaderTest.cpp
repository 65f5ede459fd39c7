/*
 * Checks how sprite sheets are turned into named frames in the shared cache. Each sheet is loaded
 * with a texture made on the spot, so its size can be chosen to match the sheet, to be half as
 * large or to be too small. The frames are then looked up by name. The steps build on each other:
 * the boss sheet is loaded twice, and the cache is emptied before the refusal is checked.
 */
#include "engine/scene/SpriteSheetLoader.h"

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {
namespace {

TEST(SpriteSheetLoader, AddsFramesAndAliasesWithTheirTexture) {
    FileSystem::instance().setAssetRoot(std::string(FLAGRUN_TEST_DATA) + "/engine/formats/data");
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    // The cache is shared by the whole process, so frames left by other tests are removed first.
    cache.removeAll();
    Ptr<Texture> texture = Texture::createFromImage(Image(256, 128));
    std::string error;
    ASSERT_TRUE(SpriteSheetLoader::addSpriteFrames("sheets/hero-f2.plist", texture.get(), &error)) << error;
    SpriteFrame* walk = cache.getSpriteFrame("walk1.png");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->texture(), texture.get());
    EXPECT_EQ(walk->rect(), Rect(130, 2, 30, 28));
    EXPECT_EQ(walk->offset(), Vec2(1, 1));
    // The frame was trimmed: its rectangle is 30 x 28, but the size before trimming is kept.
    EXPECT_EQ(walk->originalSize(), Size(40, 36));
    ASSERT_NE(cache.getSpriteFrame("jump.png"), nullptr);
    EXPECT_TRUE(cache.getSpriteFrame("jump.png")->isRotated());

    Ptr<Texture> bossTexture = Texture::createFromImage(Image(128, 128));
    ASSERT_TRUE(SpriteSheetLoader::addSpriteFrames("sheets/boss-f3.plist", bossTexture.get(), &error)) << error;
    // The same pointer, not just equal values: both names lead to one frame.
    EXPECT_EQ(cache.getSpriteFrame("boss_hurt.png"), cache.getSpriteFrame("boss_hit.png"));

    // A texture at half the size the sheet names: the rectangles follow it.
    Ptr<Texture> half = Texture::createFromImage(Image(64, 64));
    ASSERT_TRUE(SpriteSheetLoader::addSpriteFrames("sheets/boss-f3.plist", half.get(), &error)) << error;
    // Loading the sheet again replaced the frames of the same name. With 64 pixels instead of 128
    // each number is halved, so 25 x 30 stands for 50 x 60 in the sheet.
    EXPECT_EQ(cache.getSpriteFrame("boss_hit.png")->rect(), Rect(5, 10, 25, 30));

    // A sheet without a size whose frame does not fit the texture is refused, and adds nothing.
    cache.removeAll();
    Ptr<Texture> small = Texture::createFromImage(Image(10, 10));
    EXPECT_FALSE(SpriteSheetLoader::addSpriteFrames("sheets/coins-f0.plist", small.get(), &error));
    EXPECT_NE(error.find("lies outside its 10 x 10 texture"), std::string::npos) << error;
    // No frame may stay behind from a refused sheet.
    EXPECT_EQ(cache.size(), 0u);
    // The sheet's own texture is missing from the fixtures.
    EXPECT_FALSE(SpriteSheetLoader::addSpriteFrames("sheets/coins-f0.plist", &error));
    EXPECT_NE(error.find("sheets/coins-f0.png"), std::string::npos) << error;
    cache.removeAll();
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
