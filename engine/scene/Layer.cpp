#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace eng {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().visibleSize());
    return true;
}

}  // namespace eng
