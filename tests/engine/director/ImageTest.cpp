// Pictures: decoding PNG and JPEG, saving PNG, and clear errors on bad files.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Ref.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"

namespace eng {
namespace {

// The process id keeps test processes running at the same time from overwriting each other's
// files.
std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "/image-test-" + std::to_string(::getpid()) + "-" + name;
}

// The picture is 3 by 2 with one odd pixel in a corner, so swapped axes, a flipped row order or
// altered alpha would all show up in the byte comparison.
TEST(Image, PngKeepsEveryPixelAndItsAlphaThroughSaveAndLoad) {
    Image original(3, 2, {10, 20, 30, 255});
    original.setPixel(2, 0, {200, 100, 50, 128});  // top-right, half transparent
    const std::string path = tempPath("round.png");
    std::string error;
    ASSERT_TRUE(original.savePng(path, &error)) << error;
    std::string bytes;
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char buffer[4096];
        // Reads until fread returns 0, appending only the n bytes it delivered, since the last
        // block is usually short.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        std::fclose(file);
    }
    // Deleted before the checks that follow, so a failed decode leaves no file behind; the bytes
    // are already in memory.
    std::filesystem::remove(path);
    Image loaded;
    ASSERT_TRUE(loaded.loadMemory(bytes, "round.png", &error)) << error;
    EXPECT_EQ(loaded.width(), 3);
    EXPECT_EQ(loaded.height(), 2);
    EXPECT_EQ(loaded.bytes(), original.bytes());
}

// JPEG is lossy, so the colour is checked with a tolerance: green within 8 of 200 and red below
// 16. The format stores no alpha, so the decoded pixel must be fully opaque.
TEST(Image, JpegLoadsWithItsSizeAndRoughlyItsColour) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 200, 0, 255));
    const std::string path = tempPath("green.jpg");
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    std::string error;
    Ptr<Texture> texture = Texture::createFromFile(path, &error);
    std::filesystem::remove(path);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->contentSize(), Size(16, 8));
    Color4 c = texture->image().pixel(8, 4);
    EXPECT_NEAR(c.g, 200, 8);
    EXPECT_LT(c.r, 16);
    EXPECT_EQ(c.a, 255);
    // Drops this test's own reference first, then drains the pool so that autoreleased objects do
    // not linger into later tests.
    texture.reset();
    ReleasePool::current().drain();
}

TEST(Image, BadPicturesFailWithTheFileNamed) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason = "";
    };
    // Cases containing zero bytes pass an explicit length, because a string built from a bare
    // literal stops at the first zero. The JPEG literal is split before "ab" since a hex escape
    // would otherwise swallow those letters as further digits.
    const Case cases[] = {
        {"empty", ""},
        {"not a picture", "hello, this is text"},
        {"truncated png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        // Headers announcing a gigantic picture are refused before decoding.
        {"huge png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x7f\0\0\0\x7f\0\0\0\x08\x06\0\0\0", 29), "out of range"},
        {"huge jpeg", std::string("\xff\xd8\xff\xe0\0\x04" "ab\xff\xc0\0\x11\x08\xff\xff\xff\xff\x03", 19), "out of range"},
        // Within the side limit but of too many pixels in all: 16384 x 16384 (1 GB decoded).
        {"huge in area", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0", 29),
         "pixels in all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        // Fresh for each case, so a message left by an earlier one cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(image.loadMemory(c.bytes, "art/broken.png", &error));
        EXPECT_TRUE(image.empty());
        // The message must carry the name passed to loadMemory, which is just a label here: no
        // such file exists. Where a case gives a reason, that text must appear too.
        EXPECT_NE(error.find("art/broken.png"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The texture path must refuse the same bytes with a null result, here without an error
        // string to fill.
        EXPECT_EQ(Texture::createFromMemory(c.bytes, "art/broken.png"), nullptr);
    }
    std::string error;
    EXPECT_EQ(Texture::createFromFile("/nonexistent/missing.png", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/missing.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
