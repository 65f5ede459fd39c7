/*
 * Draws the content rectangle in the node's displayed colour, so a later colour or opacity change
 * needs no extra step here.
 */
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/scene/DrawContext.h"

namespace eng {

LayerColor* LayerColor::create(Color4 color) {
    return makeAutoreleased<LayerColor>(color, Director::instance().visibleSize());
}

LayerColor* LayerColor::create(Color4 color, Size size) { return makeAutoreleased<LayerColor>(color, size); }

bool LayerColor::init(Color4 color, Size size) {
    Layer::init();
    // Must come after Layer::init(), which sizes the layer to the visible area.
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawContext& context, const Affine& transform) {
    context.drawSolidRect(Rect(Vec2(), contentSize()), transform, displayedColor4());
}

}  // namespace eng
