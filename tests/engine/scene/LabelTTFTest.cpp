// LabelTTF: text drawn with the system's free fonts, aligned in its box,
// rasterised again only when something that changes the picture changes.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/platform/Texture.h"
#include "engine/scene/LabelTTF.h"

namespace eng {
namespace {

// The rows [first, last) of the label's picture that hold any ink.
std::pair<int, int> inkedRows(const LabelTTF& label) {
    const Image& image = label.texture()->image();
    int first = image.height(), last = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y).a > 0) {
                first = std::min(first, y);
                last = std::max(last, y + 1);
            }
    return {first, last};
}

TEST(LabelTTF, DrawsTextSizedToItAndRendersAgainOnlyOnChange) {
    Ptr<LabelTTF> label = LabelTTF::create("UP1!", "Arial", 20);
    ASSERT_NE(label->texture(), nullptr) << "the font must load";
    const auto [first, last] = inkedRows(*label);
    EXPECT_LT(first, last) << "some ink";
    const Size shortSize = label->contentSize();
    EXPECT_GT(shortSize.width, 10);
    EXPECT_GE(shortSize.height, 20);

    const unsigned renders = label->renderCount();
    label->setText("UP1!");
    label->setFontSize(20);
    label->setColor({255, 0, 0});  // colour is a vertex tint, not a new picture
    EXPECT_EQ(label->renderCount(), renders);
    label->setText("UP1! UP1!");
    EXPECT_EQ(label->renderCount(), renders + 1);
    EXPECT_GT(label->contentSize().width, shortSize.width);

    label->setText("");
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_EQ(label->contentSize(), Size());

    Ptr<LabelTTF> other = LabelTTF::create("Tag", "Some Unknown Face", 20);
    EXPECT_NE(other->texture(), nullptr) << "unknown font names fall back to a free font";
    ReleasePool::current().drain();
}

TEST(LabelTTF, AlignsTextInsideFixedDimensions) {
    struct Case { TextVAlign align; bool inkAtTop, inkAtBottom; };
    const Case cases[] = {{TextVAlign::Top, true, false}, {TextVAlign::Bottom, false, true},
                          {TextVAlign::Center, false, false}};
    for (const Case& c : cases) {
        Ptr<LabelTTF> label = LabelTTF::create("Hi", "Arial", 16, Size(120, 90), TextHAlign::Center, c.align);
        ASSERT_NE(label->texture(), nullptr);
        EXPECT_EQ(label->contentSize(), Size(120, 90));
        const auto [first, last] = inkedRows(*label);
        EXPECT_EQ(first < 20, c.inkAtTop) << int(c.align);
        EXPECT_EQ(last > 70, c.inkAtBottom) << int(c.align);
    }
    // Long text wraps at the box width instead of running past it.
    Ptr<LabelTTF> wrapped = LabelTTF::create("one two three four five six", "Arial", 16, Size(60, 200),
                                             TextHAlign::Left, TextVAlign::Top);
    const auto [first, last] = inkedRows(*wrapped);
    EXPECT_GT(last - first, 3 * 16) << "several lines";
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
