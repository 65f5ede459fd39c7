// LabelBMFont: a text drawn with a bitmap font (.fnt, text format).
//
// Lines break at '\n' and are left-aligned by default. The content size is
// the laid-out text (widest line x lines * line height, in font pixels = design
// units); the default anchor is the centre. Colour and opacity are the node's.
// Changing the text re-lays it out only when it differs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Texture.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Node.h"

namespace eng {

class LabelBMFont : public Node {
public:
    // nullptr (logged) when the font does not load. Fonts are loaded once per path.
    static LabelBMFont* create(const std::string& text, const std::string& fntAssetPath,
                               TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment alignment() const { return alignment_; }
    const BitmapFont& font() const { return *font_; }

    void draw(DrawContext& context, const Affine& transform) override;

protected:
    LabelBMFont() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);
    bool init(const std::string& text, std::shared_ptr<const BitmapFont> font, TextAlignment alignment);

private:
    void relayout();

    std::shared_ptr<const BitmapFont> font_;
    std::vector<Ptr<Texture>> pages_;  // null when a page picture is missing
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    TextLayout layout_;
};

}  // namespace eng
