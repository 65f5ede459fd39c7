// LayerColor: a layer filled with one colour (dimming backdrops, flashes).
#pragma once

#include "engine/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    // Fills the visible size, or `size` (design units) when given.
    static LayerColor* create(Color4 color);
    static LayerColor* create(Color4 color, Size size);
    bool init(Color4 color, Size size);

    void draw(DrawContext& context, const Affine& transform) override;

protected:
    LayerColor() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);
};

}  // namespace eng
