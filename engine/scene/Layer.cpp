/*
 * Creates group layers whose setup is a single coverVisibleArea() call.
 */
#include "engine/scene/Layer.h"

namespace eng {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    coverVisibleArea();
    return true;
}

}  // namespace eng
