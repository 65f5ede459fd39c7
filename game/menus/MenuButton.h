// A button as every screen around the levels has them: a normal and a
// pressed picture, alone in its own menu at (0, 0) added to `parent`.
#pragma once

#include "engine/scene/MenuItem.h"

namespace eng {
class MenuItemImage;
}

eng::MenuItemImage* addMenuButton(eng::Node* parent, const char* normal, const char* pressed, int zOrder,
                                  eng::MenuItem::Callback callback);
