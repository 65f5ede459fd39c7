// LabelTTF: a one-colour text label drawn with a TrueType font.
//
// Any font name works: a name ending in ".ttf" that is an asset is that
// file; "Arial" (and the other sans-serif names) map to Liberation Sans,
// everything else to DejaVu Sans Bold, both from the system's free fonts.
// Lines are laid out (and wrapped) here and rasterised by eng::TrueTypeFont.
// Units: font size in design units (the height of a line); dimensions in
// design units, (0, 0) meaning "as large as the text". The text is
// re-rendered only when text, font, size, dimensions or alignment change.
// Text colour is the node colour (Node::setColor), white by default.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Sprite.h"

namespace eng {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class LabelTTF : public Sprite {
public:
    static LabelTTF* create(std::string_view text, std::string_view fontName, float fontSize,
                            Size dimensions = {}, TextHAlign hAlign = TextHAlign::Center,
                            TextVAlign vAlign = TextVAlign::Top);
    bool init(std::string_view text, std::string_view fontName, float fontSize, Size dimensions,
              TextHAlign hAlign, TextVAlign vAlign);

    const std::string& text() const { return text_; }
    // UTF-8; "\n" starts a new line.
    void setText(std::string_view text);
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string_view fontName);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    Size dimensions() const { return dimensions_; }
    void setDimensions(Size dimensions);
    TextHAlign horizontalAlignment() const { return hAlign_; }
    void setHorizontalAlignment(TextHAlign align);
    TextVAlign verticalAlignment() const { return vAlign_; }
    void setVerticalAlignment(TextVAlign align);

    // The font file a font name maps to (full path).
    static std::string fontFileFor(std::string_view fontName);
    // How many times the text was rasterised (re-rendering is only on change).
    unsigned renderCount() const { return renderCount_; }

protected:
    LabelTTF() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

private:
    void render();
    // Sets a field the picture depends on; rasterises again only when it changed.
    template <class Field, class Value>
    void reshape(Field& field, const Value& value) {
        if (field == value) return;
        field = Field(value);
        render();
    }

    std::string text_, fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Center;
    TextVAlign vAlign_ = TextVAlign::Top;
    unsigned renderCount_ = 0;
};

}  // namespace eng
