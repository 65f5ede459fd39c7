/*
 * Builds a picture button inside a fresh menu, so the button's parent() is that menu;
 * menus::addButton relies on this to tag it.
 */
#include "game/menus/MenuButton.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

eng::MenuItemImage* addMenuButton(eng::Node* parent, const char* normal, const char* pressed, int zOrder,
                                  eng::MenuItem::Callback callback) {
    eng::MenuItemImage* button = eng::MenuItemImage::create(normal, pressed, std::move(callback));
    eng::Menu* menu = eng::Menu::create({button});
    // Position and anchor at zero let the button's position be read in the parent's space.
    menu->setPosition(0, 0);
    menu->setAnchorPoint({0, 0});
    parent->addChild(menu, zOrder);
    return button;
}
