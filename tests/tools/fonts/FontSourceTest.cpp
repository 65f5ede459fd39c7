// Font descriptions: good values read back, bad ones are refused at their line.
#include "FontSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FontSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/flagrun_font_source_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Reads "face f.ttf" and then `lines` (from line 2).
    bool read(const std::string& lines, fonts::FontSource& font, std::string& error) {
        const std::string path = dir_ + "/a.font";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read. No f.ttf is ever created, so reading a description must not
        // depend on the face being there.
        std::ofstream(path) << "face f.ttf\n" << lines;
        return fonts::readFontSource(path, font, error);
    }

    std::string dir_;
};

TEST_F(FontSourceTest, ReadsColoursOutlineAndShadow) {
    fonts::FontSource font;
    std::string error;
    // Covers a comment line and hex digits in mixed case. The first fill colour is the top one,
    // the second the bottom one.
    ASSERT_TRUE(read("# a comment\nsize 22\nfill #ff8000 #0000Ff\noutline 2 #102030\nshadow 1\n", font, error))
        << error;
    EXPECT_EQ(font.size, 22);
    EXPECT_EQ(font.fillTop.r, 0xff);
    EXPECT_EQ(font.fillTop.g, 0x80);
    EXPECT_EQ(font.fillBottom.b, 0xff);
    EXPECT_EQ(font.outline, 2);
    EXPECT_EQ(font.outlineColour.b, 0x30);
    EXPECT_EQ(font.shadow, 1);
}

TEST_F(FontSourceTest, BadLinesAreRefusedAtTheirLine) {
    struct Case {
        const char* lines;
        const char* expected;
    };
    const Case cases[] = {
        {"size 22.5\n", "a.font:2: bad value for size"},
        {"size 22 24\n", "a.font:2: bad value for size"},
        {"size 4\n", "a.font:2: bad value for size"},
        {"fill #+12345\n", "a.font:2: bad value for fill"},
        {"fill #-00001\n", "a.font:2: bad value for fill"},
        {"fill #ffffff #fffff\n", "a.font:2: bad value for fill"},
        {"outline 9 #000000\n", "a.font:2: bad value for outline"},
        {"shadow -1\n", "a.font:2: bad value for shadow"},
        {"\nbold 1\n", "a.font:3: unknown word \"bold\""},
    };
    for (const Case& c : cases) {
        fonts::FontSource font;
        std::string error;
        EXPECT_FALSE(read(c.lines, font, error)) << c.lines;
        // Searched for as a part, because the temporary directory's random name may stand before
        // "a.font".
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.lines << "gave: " << error;
    }
}

}  // namespace
