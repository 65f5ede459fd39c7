/*
 * Builds picture buttons, each wrapped in a menu of its own, and names each from its normal
 * picture's path.
 */
#include "game/menus/MenuButton.h"

#include <cctype>
#include <string_view>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

eng::MenuItemImage* addMenuButton(eng::Node* parent, const char* normal, const char* pressed, int zOrder,
                                  eng::MenuItem::Callback callback) {
    // The name comes from the normal picture alone; a caller can replace it on the returned
    // button.
    eng::MenuItemImage* button = eng::MenuItemImage::create(normal, pressed, std::move(callback));
    button->setName(buttonRole(normal));
    eng::Menu* menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    menu->setAnchorPoint({0, 0});
    parent->addChild(menu, zOrder);
    return button;
}

std::string buttonRole(const char* picture) {
    std::string_view name = picture ? picture : "";
    // The folder goes first, so a dot in a folder name cannot cut the path short.
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    // A null path or a digits-only file name ends as an empty role.
    std::string role;
    for (char c : name) role += char(std::tolower(static_cast<unsigned char>(c)));
    return role;
}
