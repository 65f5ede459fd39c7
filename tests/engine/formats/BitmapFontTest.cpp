/*
 * Checks that a bitmap font descriptor reads the same from its text, XML and binary forms, that
 * text is laid out into quads from it, and that bad descriptors are refused with an error naming
 * the file and the cause. The good cases load a fixture from disk through readFont; the layout
 * tests pass that font to layoutText and compare the result with pen positions worked out by hand.
 * The refusal cases parse strings held in the test itself. A last test decodes a TGA page from
 * bytes built in memory.
 */
#include "engine/scene/BitmapFont.h"

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"

namespace eng {
namespace {

// Uses EXPECT because ASSERT returns without a value and so can't stand in a function that returns
// a font. After a failure the caller still gets a font, perhaps an empty one. The parser is given
// "fonts/" plus the name, not the disk path, which is why page names come out under fonts/.
BitmapFont readFont(const std::string& name = "bubble.fnt") {
    std::string bytes, error;
    EXPECT_TRUE(readWholeFile(std::string(FLAGRUN_TEST_DATA) + "/engine/formats/data/fonts/" + name, bytes, &error));
    BitmapFont font;
    EXPECT_TRUE(readBitmapFont(bytes, "fonts/" + name, font, error)) << error;
    return font;
}

// The parameter is the name of the descriptor file, so the one test body holds all the forms to
// the same values.
class EveryForm : public testing::TestWithParam<const char*> {};

// The same font as text, XML and binary.
TEST_P(EveryForm, ReadsPagesGlyphsAndKerning) {
    BitmapFont font = readFont(GetParam());
    EXPECT_EQ(font.face, "Bubble Sans");
    EXPECT_EQ(font.size, 32);
    EXPECT_EQ(font.lineHeight, 36);
    EXPECT_EQ(font.base, 29);
    EXPECT_EQ(font.pages, (std::vector<std::string>{"fonts/bubble_0.png", "fonts/bubble_1.png"}));
    ASSERT_NE(font.glyph('V'), nullptr);
    EXPECT_EQ(font.glyph('V')->page, 1);
    EXPECT_EQ(font.glyph('V')->channel, 15);  // chnl=0 counts as all channels
    ASSERT_NE(font.glyph('"'), nullptr);      // letter="""
    EXPECT_EQ(font.glyph('"')->xAdvance, 9);
    // Kerning belongs to an ordered pair: A before V is tightened by 2, while V before A has no
    // entry and gives 0.
    EXPECT_EQ(font.kerning('A', 'V'), -2);
    EXPECT_EQ(font.kerning('V', 'A'), 0);
    EXPECT_EQ(font.glyphs.size(), 5u);
    ASSERT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('A')->xOffset, -1);
    EXPECT_EQ(font.glyph('A')->height, 22);
}

INSTANTIATE_TEST_SUITE_P(BitmapFont, EveryForm, testing::Values("bubble.fnt", "bubble-xml.fnt", "bubble-binary.fnt"));

TEST(BitmapFont, LaysOutALineWithKerningAndGlyphOffsets) {
    BitmapFont font = readFont();
    TextLayout layout = layoutText(font, "AV A");
    // Pen: A advances 19, kerning A-V -2, V 20, space 8, A 19.
    ASSERT_EQ(layout.lineWidths.size(), 1u);
    // The width is the sum of advances and kerning, 64 here. The glyph offsets move the quads but
    // don't enter into it, so the first quad may start at -1, left of the line's origin.
    EXPECT_FLOAT_EQ(layout.lineWidths[0], 19 - 2 + 20 + 8 + 19);
    EXPECT_EQ(layout.size, Size(64, 36));
    ASSERT_EQ(layout.quads.size(), 3u);  // the space draws nothing
    // One line: its top is at 36 (y up); A's top at 36 - 7, bottom 22 lower.
    EXPECT_EQ(layout.quads[0].quad, Rect(-1, 36 - 7 - 22, 20, 22));
    // V's pen is at 17 after A's advance and the kerning, and its own x offset is 0.
    EXPECT_EQ(layout.quads[1].quad.origin.x, 19 - 2 + 0);
    EXPECT_EQ(layout.quads[1].page, 1);
    EXPECT_EQ(layout.quads[1].textureRect, Rect(40, 0, 21, 22));
    // The pen is at 19 - 2 + 20 + 8 = 45 for the last A, whose x offset of -1 puts the quad at 44.
    // The space moves the pen though it has no quad.
    EXPECT_EQ(layout.quads[2].quad.origin.x, 45 - 1);
}

TEST(BitmapFont, AlignsLinesAndFallsBackForMissingGlyphs) {
    BitmapFont font = readFont();
    // The longest line, AVA, is 56 wide and sets the width of the block; two lines of 36 make it
    // 72 high.
    TextLayout centred = layoutText(font, "AVA\nA", TextAlignment::Center);
    ASSERT_EQ(centred.lineWidths.size(), 2u);
    EXPECT_EQ(centred.size, Size(19 - 2 + 20 + 19, 72));
    const GlyphQuad& second = centred.quads.back();
    // The second line is 19 wide, so it is moved by half of the 37 left over, 18.5, and the glyph
    // offset brings the quad to 17.5.
    EXPECT_FLOAT_EQ(second.quad.origin.x, (56 - 19) / 2.0f - 1);
    EXPECT_FLOAT_EQ(second.quad.maxY(), 36 - 7);  // second line's top is one line down

    TextLayout right = layoutText(font, "AVA\nA", TextAlignment::Right);
    EXPECT_FLOAT_EQ(right.quads.back().quad.origin.x, 56 - 19 - 1);

    // Z is missing and '?' stands in; a broken UTF-8 byte becomes U+FFFD, also '?'.
    TextLayout missing = layoutText(font, "Z\xff");
    ASSERT_EQ(missing.quads.size(), 2u);
    EXPECT_EQ(missing.quads[0].textureRect, Rect(80, 0, 12, 22));
    // Without a stand-in the glyph is skipped, and A no longer directly precedes V: no kerning.
    BitmapFont bare = font;
    bare.glyphs.erase('?');
    TextLayout skipped = layoutText(bare, "AZV");
    ASSERT_EQ(skipped.quads.size(), 2u);
    // V starts at A's full advance of 19; with the pair kerned it would be 17.
    EXPECT_FLOAT_EQ(skipped.quads[1].quad.origin.x, 19);
    // Sequences of one, two and four bytes: C3 A9 gives 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(decodeUtf8("a\xc3\xa9\xf0\x9f\x98\x80"), (std::vector<std::int32_t>{'a', 0xE9, 0x1F600}));
}

TEST(BitmapFont, RefusesBadDescriptors) {
    const std::string common = "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"a.png\"\n";
    // The binary cases with a block header give std::string the length 9, since a literal alone
    // would end at its first NUL. Those 9 bytes are the 4-byte signature, a block type and a
    // 4-byte little-endian size. With 14 00 00 00 the block claims 20 bytes, but only the 3 of
    // "abc" follow. In the text case of a glyph outside the page, x=60 with width 10 ends at 70 on
    // a page 64 wide.
    const struct {
        const char* what;
        std::string text;
        const char* expected;
    } cases[] = {
        {"binary cut short", "BMF\x03rest", "byte 4: block header cut short"},
        {"binary version 2", "BMF\x02", "binary version 2"},
        {"binary block past the end", std::string("BMF\x03\x04\x14\x00\x00\x00", 9) + "abc", "runs past the end"},
        {"binary glyphs not 20 bytes", std::string("BMF\x03\x04\x03\x00\x00\x00", 9) + "abc", "20-byte"},
        {"binary kerning not 10 bytes", std::string("BMF\x03\x05\x03\x00\x00\x00", 9) + "abc", "10-byte"},
        {"binary page name without NUL", std::string("BMF\x03\x03\x03\x00\x00\x00", 9) + "abc", "without its NUL"},
        {"xml without common", "<?xml version=\"1.0\"?><font/>", "no common line"},
        {"xml broken", "<font><info face=\"x\"></font>", "line 1: mismatched tag"},
        {"xml entity", "<?xml version=\"1.0\"?><!DOCTYPE font [<!ENTITY a \"aaaa\">]><font/>", "entity"},
        {"empty", "", "no common line"},
        {"unterminated quote", "info face=\"Bubble Sans size=32", "line 1: the quoted value of face has no closing quote"},
        {"no glyphs", common, "has no glyphs"},
        {"no pages", "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=0", "has no pages"},
        {"32-bit overflow", common + "char id=65 x=99999999999999999999", "x=99999999999999999999 is out of range"},
        {"page out of range", "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\npage id=3 file=a.png", "line 2"},
        {"missing page line", "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=2\npage id=0 file=a.png", "page 1"},
        {"page outside the root", "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"../../x.png\"",
         "leaves the asset root"},
        {"glyph outside the page", common + "char id=65 x=60 y=0 width=10 height=10", "line 3: char 65 lies outside"},
        {"glyph on a missing page", common + "char id=65 x=0 y=0 width=10 height=10 page=4", "names missing page 4"},
        {"negative size", common + "char id=65 x=0 y=0 width=-10 height=10", "width=-10 is out of range"},
        {"not a number", common + "char id=6x5", "is not an integer"},
        {"huge pages", "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=99999999", "out of range"},
        {"no scale", "common lineHeight=10 base=8 pages=1", "scaleW"},
    };
    for (const auto& bad : cases) {
        // The font and the error are new for each case, so no message left by an earlier one can
        // satisfy the searches below.
        BitmapFont font;
        std::string error;
        EXPECT_FALSE(readBitmapFont(bad.text, "fonts/bad.fnt", font, error)) << bad.what;
        EXPECT_NE(error.find("fonts/bad.fnt"), std::string::npos) << bad.what << ": " << error;
        EXPECT_NE(error.find(bad.expected), std::string::npos) << bad.what << ": " << error;
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// BMFont saves its pages as TGA by default: uncompressed BGRA, rows from the
// bottom up. The format has no signature, so the name says what it is.
TEST(BitmapFont, TgaPagesDecode) {
    // The 18-byte TGA header: type 2 is uncompressed true colour, then come width 2, height 2 and
    // 32 bits a pixel. The descriptor 0x08 gives 8 alpha bits and leaves bit 5 clear, which means
    // the bottom row is stored first.
    std::string tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x08};
    const unsigned char bottomRow[] = {0, 0, 255, 255, 0, 255, 0, 128};  // red, half-clear green
    const unsigned char topRow[] = {255, 0, 0, 255, 255, 255, 255, 0};   // blue, clear white
    tga.append(reinterpret_cast<const char*>(bottomRow), sizeof bottomRow);
    tga.append(reinterpret_cast<const char*>(topRow), sizeof topRow);
    // The extension has to be recognised in either case.
    for (const char* name : {"fonts/page_0.tga", "fonts/PAGE_0.TGA"}) {
        Image page;
        std::string error;
        ASSERT_TRUE(page.loadMemory(tga, name, &error)) << name << ": " << error;
        ASSERT_EQ(page.width(), 2);
        ASSERT_EQ(page.height(), 2);
        // Row 0 of the image is the top one, so blue, stored in the second row as 255, 0, 0, 255,
        // must come out at the top with red and blue exchanged.
        EXPECT_EQ(page.pixel(0, 0), (Color4{0, 0, 255, 255})) << name;
        EXPECT_EQ(page.pixel(1, 0).a, 0) << name;
        EXPECT_EQ(page.pixel(0, 1), (Color4{255, 0, 0, 255})) << name;
        EXPECT_EQ(page.pixel(1, 1), (Color4{0, 255, 0, 128})) << name;
    }
}

}  // namespace
}  // namespace eng
