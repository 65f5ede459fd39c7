// Pictures decoded ahead on the loader thread: the loader hands each decoded
// picture over once, to a request of the same file; the texture cache loads
// what was asked for ahead as it loads anything, and a file now found
// elsewhere (another language) is decoded where it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/TempDir.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Texture.h"
#include "engine/scene/PictureLoader.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

constexpr Color4 kGreen{10, 200, 30, 255};
constexpr Color4 kRed{200, 10, 30, 255};

class PicturePrefetch : public ::testing::Test {
protected:
    void SetUp() override {
        save(Image(4, 2, kGreen), "a.png");
        save(Image(2, 2, kGreen), "b.png");
        FileSystem::instance().setAssetRoot(root.path());
    }
    void TearDown() override {
        TextureCache::instance().removeAll();
        FileSystem::instance().setLanguageFolder("");
        ReleasePool::current().drain();
    }
    void save(const Image& picture, const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(root / name).parent_path());
        std::string error;
        ASSERT_TRUE(picture.savePng(root / name, &error)) << error;
    }

    testing::TempDir root;
    TextureCache& cache = TextureCache::instance();
};

TEST_F(PicturePrefetch, PicturesAskedForAheadLoadAsEver) {
    cache.prefetch({"a.png", "./b.png", "missing.png"});
    Texture* a = cache.addImage("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pixelWidth(), 4);
    EXPECT_EQ(a->image().pixel(0, 0), kGreen);
    ASSERT_TRUE(cache.addImage("b.png"));
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    // Taken once: after the texture is dropped, a new load reads the file as it is now.
    cache.removeAll();
    save(Image(4, 2, kRed), "a.png");
    EXPECT_EQ(cache.addImage("a.png")->image().pixel(0, 0), kRed);
}

TEST_F(PicturePrefetch, AFileNowFoundElsewhereIsDecodedWhereItIs) {
    cache.prefetch({"a.png"});
    save(Image(4, 2, kRed), "zh/a.png");
    FileSystem::instance().setLanguageFolder("zh");
    EXPECT_EQ(cache.addImage("a.png")->image().pixel(0, 0), kRed);
}

TEST(PictureLoader, APictureThatDoesNotDecodeIsNotTakenAndOthersStillAre) {
    testing::TempDir root;
    std::string error;
    ASSERT_TRUE(Image(3, 1, kGreen).savePng(root / "good.png", &error)) << error;
    std::FILE* bad = std::fopen((root / "bad.png").c_str(), "wb");
    ASSERT_TRUE(bad);
    std::fputs("not a picture", bad);
    std::fclose(bad);

    PictureLoader loader;
    loader.request("bad.png", root / "bad.png");
    loader.request("good.png", root / "good.png");
    EXPECT_FALSE(loader.take("good.png", root / "elsewhere.png")) << "asked from another path";
    std::optional<Image> good = loader.take("good.png", root / "good.png");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->width(), 3);
    EXPECT_FALSE(loader.take("good.png", root / "good.png")) << "taken once";
    EXPECT_FALSE(loader.take("bad.png", root / "bad.png"));
    EXPECT_FALSE(loader.take("never.png", root / "never.png"));
}

}  // namespace
}  // namespace eng
