// TrueTypeFont: lines measured and drawn clipped to the picture, bad files refused.
#include "engine/platform/TrueTypeFont.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr const char* kFreeFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Any alpha above zero counts, so the faint edge pixels of a glyph are ink too.
int inkedPixels(const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y).a > 0;
    return count;
}

TEST(TrueTypeFont, DrawsLinesClippedToThePictureAndRefusesMissingFiles) {
    const TrueTypeFont* font = TrueTypeFont::open(kFreeFont, 20);
    // The font is dereferenced from here on, so a machine without the file at kFreeFont stops the
    // test at this line.
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(TrueTypeFont::open(kFreeFont, 20), font) << "faces stay open and are shared";
    EXPECT_GE(font->lineHeight(), 20);
    EXPECT_GT(font->textWidth("WW"), font->textWidth("W"));
    EXPECT_EQ(font->textWidth(""), 0);

    Image image(12, 12);
    font->drawLine("W", image, -6, -6);  // partly off the top-left corner
    EXPECT_GT(inkedPixels(image), 0);
    Image untouched(12, 12);
    font->drawLine("W", untouched, 40, 40);  // wholly outside
    font->drawLine("", untouched, 0, 0);
    // Both calls share one picture, so a count of zero covers the far offset and the empty text
    // alike, and also shows that a new Image starts transparent.
    EXPECT_EQ(inkedPixels(untouched), 0);

    EXPECT_EQ(TrueTypeFont::open("/no/such/font.ttf", 20), nullptr);
}

}  // namespace
}  // namespace eng
