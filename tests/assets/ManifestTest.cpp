// The built assets hold everything the manifest promises, and the checks catch
// the faults they exist for.
#include "AssetChecks.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kManifest = std::string(FLAGRUN_TEST_DATA) + "/../assets-src/manifest.txt";
// Mean channel difference across a tiling edge that still reads as seamless.
constexpr double kMaxSeam = 3.0;

// Runs against the real built assets, unlike the AssetChecks tests below, which make their own
// files.
TEST(Manifest, EveryListedAssetIsBuiltReadableAndLargeEnough) {
    std::string error;
    const auto entries = assets::readManifest(kManifest, error);
    ASSERT_TRUE(error.empty()) << error;
    // Without this, an empty manifest would pass because the loop has nothing to do.
    ASSERT_FALSE(entries.empty());
    for (const auto& entry : entries) {
        if (entry.todo) continue;
        const std::string problem = assets::checkEntry(FLAGRUN_ASSET_DIR, entry);
        // EXPECT rather than ASSERT, so one run lists every faulty asset. The line number leads
        // back to the manifest.
        EXPECT_TRUE(problem.empty()) << "manifest line " << entry.line << ": " << problem;
    }
}

// Small files written into a fresh temp folder per test.
class AssetChecks : public ::testing::Test {
protected:
    // mkdtemp replaces the six X's in place, so it needs a writable buffer and they must end the
    // name. `dir_` takes the finished name afterwards.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "flagrun-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // Also runs when a test stops at a failed ASSERT, so its files do not stay behind.
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Each byte is 128, alpha included, so the picture is an even half-transparent grey and counts
    // as ink. A failed ASSERT leaves just this helper, not the test that called it.
    void writePng(const std::string& name, int width, int height) const {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 128);
        ASSERT_TRUE(png_image_write_to_file(&image, path(name).c_str(), 0, pixels.data(), 0, nullptr));
    }

    // A 64 x 16 grey JPEG whose brightness at column x is shade(x).
    template <typename Shade>
    void writeJpeg(const std::string& name, Shade shade) const {
        FILE* out = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        jpeg_stdio_dest(&info, out);
        info.image_width = 64;
        info.image_height = 16;
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // Derives its settings from the input colour space, so it has to follow the assignments
        // above.
        jpeg_set_defaults(&info);
        jpeg_start_compress(&info, TRUE);
        std::vector<unsigned char> row(64 * 3);
        // Equal red, green and blue make grey. The same row is written 16 times, so the measured
        // seam depends on shade(0) and shade(63), apart from compression loss.
        for (int x = 0; x < 64; ++x) row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = static_cast<unsigned char>(shade(x));
        for (int y = 0; y < 16; ++y) {
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        std::fclose(out);
    }

    void writeText(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a check opens the file.
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // A font page holding every needed glyph except those in `missing`.
    void writeFont(const std::string& name, const std::string& missing) const {
        // The page size must match scaleW and scaleH in the next line, or checkFont fails before
        // it looks at any glyph.
        writePng("font_0.png", 64, 64);
        std::string text = "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"font_0.png\"\n";
        // Repeats kRequiredFontChars from AssetChecks.cpp; a character added there must be added
        // here too, or the good font fails. The glyphs share one 4 x 4 rectangle, which is enough
        // because overlap is not checked.
        for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz:/-x!? "))
            if (missing.find(c) == std::string::npos)
                text += "char id=" + std::to_string(static_cast<int>(c)) +
                        " x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
        writeText(name, text);
    }

    // The attachment is fixed as "body", so any other `region` gives a skeleton whose atlas lacks
    // what it needs. An animation with an empty object is enough, since checkSkeleton just looks
    // for its name.
    void writeSkeleton(const std::string& name, const std::string& animation, const std::string& region) const {
        writePng(name + ".png", 32, 32);
        writeText(name + ".atlas", name + ".png\nsize: 32, 32\n" + region + "\nbounds: 0, 0, 16, 16\n");
        writeText(name + ".json",
                  "{\"skeleton\":{\"spine\":\"4.1.24\"},\"bones\":[{\"name\":\"root\"}],"
                  "\"slots\":[{\"name\":\"s\",\"bone\":\"root\",\"attachment\":\"body\"}],"
                  "\"skins\":[{\"name\":\"default\",\"attachments\":{\"s\":{\"body\":{\"width\":16,\"height\":16}}}}],"
                  "\"animations\":{\"" + animation + "\":{}}}");
    }

    fs::path dir_;
};

TEST_F(AssetChecks, PicturesMustDecodeAndCoverTheirFrames) {
    writePng("strip.png", 320, 40);
    // The exact size passes and one pixel more in either direction fails, which pins the limit as
    // inclusive.
    EXPECT_EQ(assets::checkPng(path("strip.png"), 320, 40), "");
    EXPECT_NE(assets::checkPng(path("strip.png"), 321, 40).find("smaller"), std::string::npos);
    EXPECT_NE(assets::checkPng(path("strip.png"), 320, 41).find("smaller"), std::string::npos);

    std::ifstream whole(path("strip.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), {});
    // The first half still begins with a genuine PNG signature, so a check of the opening bytes
    // alone would accept it.
    writeText("cut.png", bytes.substr(0, bytes.size() / 2));
    EXPECT_NE(assets::checkPng(path("cut.png"), 1, 1), "");
    // JPEG bytes under a .png name: the content decides, not the extension.
    writeText("fake.png", "\xFF\xD8\xFF\xE0 not a png");
    EXPECT_NE(assets::checkPng(path("fake.png"), 1, 1), "");
    EXPECT_NE(assets::checkPng(path("absent.png"), 1, 1), "");
}

TEST_F(AssetChecks, StripFramesMustHoldInkAndStandOnTheGround) {
    // two 10 x 10 cells: ink down to the bottom edge at x 4, ink ending 5 px up at x 14
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 20;
    image.height = 10;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(20 * 10 * 4, 0);
    // Setting only the alpha byte is enough, since checkFrames ignores colour. This column fills
    // rows 2 to 9, and the next one rows 2 to 4.
    for (int y = 2; y < 10; ++y) pixels[(y * 20 + 4) * 4 + 3] = 255;
    for (int y = 2; y < 5; ++y) pixels[(y * 20 + 14) * 4 + 3] = 255;
    ASSERT_TRUE(png_image_write_to_file(&image, path("strip.png").c_str(), 0, pixels.data(), 0, nullptr));
    EXPECT_EQ(assets::checkFrames(path("strip.png"), 10, 10, false), "");
    // Read as one cell 20 wide, both columns belong to the same frame, and the left one reaches
    // row 9. Split in two, the second frame's lowest ink is row 4, above the required row 7.
    EXPECT_EQ(assets::checkFrames(path("strip.png"), 20, 10, true), "");
    EXPECT_NE(assets::checkFrames(path("strip.png"), 10, 10, true).find("frame 1 at x 10 does not stand"),
              std::string::npos);
    // With cells 5 wide, frame 0 holds the ink at x 4 and frame 1 covers x 5 to 9, where there is
    // none.
    EXPECT_NE(assets::checkFrames(path("strip.png"), 5, 10, false).find("frame 1 at x 5 is empty"), std::string::npos);
}

TEST_F(AssetChecks, PressedLooksAreTheSameSizeAndDarker) {
    const auto grey = [&](const std::string& name, int width, unsigned char shade) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = 8;
        image.format = PNG_FORMAT_RGBA;
        // Filled with 255 so alpha stays opaque when the loop sets the three colour bytes; the
        // mean brightness is then `shade` itself.
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * 8 * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = shade;
        ASSERT_TRUE(png_image_write_to_file(&image, path(name).c_str(), 0, pixels.data(), 0, nullptr));
    };
    grey("up.png", 8, 200);
    grey("down.png", 8, 160);
    // One step darker than up.png, below the 4 that checkPressedPair asks for, while down.png
    // loses 40.
    grey("same.png", 8, 199);
    // Dark enough to pass on brightness, so the size has to be what fails it.
    grey("wide.png", 9, 100);
    EXPECT_EQ(assets::checkPressedPair(path("up.png"), path("down.png")), "");
    EXPECT_NE(assets::checkPressedPair(path("down.png"), path("up.png")).find("darker"), std::string::npos);
    EXPECT_NE(assets::checkPressedPair(path("up.png"), path("same.png")).find("darker"), std::string::npos);
    EXPECT_NE(assets::checkPressedPair(path("up.png"), path("wide.png")).find("size"), std::string::npos);
}

TEST_F(AssetChecks, JpegSizeComesFromItsFrameHeader) {
    // SOI, an APP0 segment, SOF0 for 800 x 480, EOI
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8) +
                             std::string("\xFF\xC0\x00\x0B\x08\x01\xE0\x03\x20\x01\x01\x11\x00", 13) +
                             std::string("\xFF\xD9", 2);
    writeText("bg.jpg", jpeg);
    EXPECT_EQ(assets::checkJpeg(path("bg.jpg"), 800, 480), "");
    EXPECT_NE(assets::checkJpeg(path("bg.jpg"), 800, 481).find("smaller"), std::string::npos);
    writeText("cut.jpg", jpeg.substr(0, jpeg.size() - 2));
    EXPECT_NE(assets::checkJpeg(path("cut.jpg"), 1, 1).find("truncated"), std::string::npos);
}

// A backdrop that tiles must match across its left and right edges.
TEST(Backgrounds, TileWithoutASeam) {
    for (const char* name : {"bg/bg1.jpg", "bg/bg2.jpg", "bg/bg3.jpg", "bg/bg4.jpg"}) {
        const double seam = assets::horizontalSeam(std::string(FLAGRUN_ASSET_DIR) + "/" + name);
        // Needed beside the upper limit: a file that fails to decode gives -1, which is below
        // kMaxSeam and would pass as seamless.
        EXPECT_GE(seam, 0) << name << " does not decode";
        EXPECT_LT(seam, kMaxSeam) << name;
    }
}

TEST_F(AssetChecks, SeamMeasureSeesAStepAcrossTheEdge) {
    writeJpeg("even.jpg", [](int) { return 90; });
    // The outer columns are about 210 apart. Compression shifts the exact values, so both pictures
    // are compared with the limit and not with a fixed number.
    writeJpeg("step.jpg", [](int x) { return x < 32 ? 20 : 230; });
    EXPECT_LT(assets::horizontalSeam(path("even.jpg")), kMaxSeam);
    EXPECT_GT(assets::horizontalSeam(path("step.jpg")), kMaxSeam);
    // Takes the libjpeg error path, which must come back as a negative value and not end the test
    // program.
    writeText("bad.jpg", "\xFF\xD8 broken");
    EXPECT_LT(assets::horizontalSeam(path("bad.jpg")), 0);
}

TEST_F(AssetChecks, FontsNeedEveryRequiredGlyph) {
    writeFont("good.fnt", "");
    // The complete font has to pass first; otherwise the failures below could come from something
    // other than the missing glyph.
    EXPECT_EQ(assets::checkFont(path("good.fnt")), "");
    // A sample across digits, both letter cases and the punctuation. bad.fnt is overwritten on
    // each round.
    for (const char missing : std::string("7Zq:/-x!?")) {
        writeFont("bad.fnt", std::string(1, missing));
        EXPECT_NE(assets::checkFont(path("bad.fnt")).find("no glyph"), std::string::npos) << missing;
    }
}

TEST_F(AssetChecks, SkeletonsNeedTheAnimationsAndTheirRegions) {
    writeSkeleton("hero", "walk", "body");
    EXPECT_EQ(assets::checkSkeleton(path("hero"), {"walk"}), "");
    EXPECT_NE(assets::checkSkeleton(path("hero"), {"walk", "die"}).find("no animation \"die\""), std::string::npos);
    // The atlas offers "arm" while the attachment asks for "body"; the rest of the skeleton is
    // valid.
    writeSkeleton("bare", "walk", "arm");
    EXPECT_NE(assets::checkSkeleton(path("bare"), {"walk"}).find("no atlas region"), std::string::npos);
}

TEST_F(AssetChecks, SoundsMustBeTheFormatTheirNameSays) {
    // 80 bytes bring the cases above the 64-byte minimum, so the opening bytes decide the result.
    // The last case goes without padding and fails on length alone, although its magic is right.
    const std::string padding(80, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        bool good;
    };
    // The size bytes after RIFF are nonzero on purpose: the literal is joined as a C string, and a
    // zero byte would cut it before WAVE.
    const Case cases[] = {
        {"a.wav", "RIFF\x24\x01\x01\x01WAVE" + padding, true},
        {"b.ogg", "OggS" + padding, true},
        {"c.mp3", "ID3\x04" + padding, true},
        {"d.mp3", "\xFF\xFB\x90\x64" + padding, true},
        {"e.ogg", "RIFF\x24\x01\x01\x01WAVE" + padding, false},
        {"f.wav", "OggS" + padding, false},
        {"g.mp3", "OggS" + padding, false},
        {"h.ogg", "OggS", false},
    };
    for (const auto& c : cases) {
        writeText(c.name, c.bytes);
        EXPECT_EQ(assets::checkSound(path(c.name)).empty(), c.good) << c.name;
    }
}

TEST_F(AssetChecks, SheetsNeedTheirFramesAndTexture) {
    writePng("fire.png", 64, 32);
    writeText("fire.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
              "<key>fire1.png</key><dict/></dict><key>metadata</key><dict>"
              "<key>textureFileName</key><string>fire.png</string></dict></dict></plist>");
    EXPECT_EQ(assets::checkSheet(path("fire.plist"), {"fire1.png"}), "");
    EXPECT_NE(assets::checkSheet(path("fire.plist"), {"fire1.png", "fire2.png"}).find("no frame fire2.png"),
              std::string::npos);
    // The sheet's text is unchanged and passed before, so the failure can only come from the
    // texture it names.
    fs::remove(path("fire.png"));
    EXPECT_NE(assets::checkSheet(path("fire.plist"), {"fire1.png"}).find("texture"), std::string::npos);
}

}  // namespace
