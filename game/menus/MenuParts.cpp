#include "game/menus/MenuParts.h"

#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "game/bridge/HostBridge.h"
#include "game/menus/MenuButton.h"
#include "game/menus/customSpriteBox.h"

namespace menus {
eng::Size windowSize() { return eng::Director::instance().visibleSize(); }

eng::MenuItemImage* addButton(eng::Node* parent, const char* normal, const char* pressed,
                              eng::MenuItem::Callback callback, eng::Vec2 position, int zOrder, int userInt,
                              int tag) {
    eng::MenuItemImage* item = addMenuButton(parent, normal, pressed, zOrder, std::move(callback));
    item->setPosition(position);
    item->setUserInt(userInt);
    item->parent()->setTag(tag);
    return item;
}

eng::LabelBMFont* addLabel(eng::Node* parent, const std::string& text, const std::string& font,
                           eng::Vec2 position, int zOrder, int tag) {
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, font);
    if (!label) return nullptr;
    label->setPosition(position);
    parent->addChild(label, zOrder, tag);
    return label;
}

eng::Scene* sceneWith(eng::Node* layer) {
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool addOpenDialogFocusTargets(std::vector<eng::MenuFocus::Target>& out) {
    const std::vector<customSpriteBox*> open = customSpriteBox::openDialogs();
    if (open.empty()) return false;
    eng::MenuFocus::addMenuItems(open.back(), out);
    return true;
}

void tellHost(const char* name) { sendMessageWithParams(name, defaultHostParams()); }

}  // namespace menus
