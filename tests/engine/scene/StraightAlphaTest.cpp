/*
 * Checks that colours multiplied by their alpha are turned back into straight ones, first pixel by
 * pixel and then through a sprite sheet that declares its picture premultiplied. The sheet test
 * works on the shared texture and frame caches, so it empties both when it is done.
 */
#include "engine/scene/StraightAlpha.h"

#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Texture.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteSheetLoader.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

TEST(StraightAlpha, DividesColoursByTheirAlpha) {
    Image picture(4, 1);
    picture.setPixel(0, 0, {100, 50, 0, 128});
    picture.setPixel(1, 0, {255, 255, 255, 255});
    picture.setPixel(2, 0, {0, 0, 0, 0});
    picture.setPixel(3, 0, {3, 2, 1, 2});  // rounding can overshoot: kept at 255
    straightenAlpha(picture);
    // 100 * 255 / 128 = 199.2 gives 199 and 50 * 255 / 128 = 99.6 gives 100, so results are
    // rounded to the nearest value, not cut off.
    EXPECT_EQ(picture.pixel(0, 0), (Color4{199, 100, 0, 128}));
    EXPECT_EQ(picture.pixel(1, 0), (Color4{255, 255, 255, 255}));
    // With alpha 0 there is nothing to divide by, so the pixel must come through unchanged.
    EXPECT_EQ(picture.pixel(2, 0), (Color4{0, 0, 0, 0}));
    // 3 * 255 / 2 = 382.5 and 2 * 255 / 2 = 255 both end at 255, while 1 * 255 / 2 = 127.5 rounds
    // up to 128.
    EXPECT_EQ(picture.pixel(3, 0), (Color4{255, 255, 128, 2}));
}

// A sheet that says its picture is premultiplied gets it straightened, once,
// even when the plain picture was loaded before.
TEST(StraightAlpha, PremultipliedSheetsAreKeptStraight) {
    testing::TempDir root;
    Image picture(2, 2, Color4{100, 0, 0, 128});
    std::string error;
    ASSERT_TRUE(picture.savePng(root / "sheet.png", &error)) << error;
    root.write("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict><key>dot</key><dict>
  <key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{0,0}</string>
  <key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string></dict></dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string><key>size</key><string>{2,2}</string>
  <key>premultiplyAlpha</key><true/></dict>
</dict></plist>)");
    FileSystem::instance().setAssetRoot(root.path());
    TextureCache& cache = TextureCache::instance();
    ASSERT_EQ(cache.addImage("sheet.png")->image().pixel(0, 0), (Color4{100, 0, 0, 128}));
    ASSERT_TRUE(SpriteSheetLoader::addSpriteFrames("sheet.plist", &error)) << error;
    // Looked up afresh instead of keeping the pointer from the first load, so the test does not
    // depend on whether the sheet changed that texture or replaced it.
    Texture* texture = cache.getTexture("sheet.png");
    EXPECT_EQ(texture->image().pixel(1, 1), (Color4{199, 0, 0, 128}));
    EXPECT_EQ(cache.addPremultipliedImage("sheet.png"), texture);  // not divided twice
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrame("dot")->texture(), texture);
    SpriteFrameCache::instance().removeAll();
    cache.removeAll();
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
