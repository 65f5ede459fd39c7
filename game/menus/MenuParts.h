// The small pieces every menu screen is built from: buttons alone in their
// own menu, scenes holding one layer, bitmap labels, host messages.
//
// Units: design units (the window is 480 high, its width follows its shape).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItem.h"

namespace eng {
class LabelBMFont;
class MenuItemImage;
class Node;
class Scene;
}  // namespace eng

namespace menus {

// The window size in design units.
eng::Size windowSize();
// The window less its display cut-out (Director::safeArea): every button and
// box lays out in it, backgrounds fill the whole window.
eng::Rect safeArea();

// A button with a normal and a pressed picture, alone in its own menu at
// (0, 0) added to `parent` with `zOrder` (and `tag` on the menu); the button
// stands at `position` in the parent's space and carries `userInt`.
eng::MenuItemImage* addButton(eng::Node* parent, const char* normal, const char* pressed,
                              eng::MenuItem::Callback callback, eng::Vec2 position, int zOrder,
                              int userInt = 0, int tag = -1);

// A bitmap-font label added to `parent` at `position` (nullptr, logged, when
// the font does not load: the screen goes on without it).
eng::LabelBMFont* addLabel(eng::Node* parent, const std::string& text, const std::string& font,
                           eng::Vec2 position, int zOrder = 0, int tag = -1);

// A new scene holding `layer` alone; nullptr when the layer is.
eng::Scene* sceneWith(eng::Node* layer);

// The keyboard focus of a screen while a dialog is open over it: only the
// newest dialog's buttons. False (nothing added) when no dialog is open.
bool addOpenDialogFocusTargets(std::vector<eng::MenuFocus::Target>& out);

// Back with a dialog open: the newest dialog's "no" (or, without one, its
// close button) is pressed. False (nothing done) when no dialog is open.
bool answerOpenDialogNo();

// Sends a host message with the game's usual parameters.
void tellHost(const char* name);

}  // namespace menus
