// A button as every screen around the levels has them: a normal and a
// pressed picture, alone in its own menu at (0, 0) added to `parent`.
#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

namespace eng {
class MenuItemImage;
}

// The button is named by its role, read from its picture ("game/retry1.png"
// is "retry"): what traces and tests call it. Buttons whose picture says
// nothing get their own name where they are made.
eng::MenuItemImage* addMenuButton(eng::Node* parent, const char* normal, const char* pressed, int zOrder,
                                  eng::MenuItem::Callback callback);

// "game/retry1.png" -> "retry": the file name without folder, extension and
// trailing digits, in lower case.
std::string buttonRole(const char* picture);
