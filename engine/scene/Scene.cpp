/*
 * Creates scenes and fits each to the visible area at init.
 */
#include "engine/scene/Scene.h"

namespace eng {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    coverVisibleArea();
    return true;
}

}  // namespace eng
