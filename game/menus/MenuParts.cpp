/*
 * Helpers that menu screens call to place buttons and labels, wrap a layer in a scene, and pass
 * keyboard focus and the back key to an open dialog. Both dialog functions work on the last entry
 * of customSpriteBox::openDialogs() and return whether a dialog was open, so a caller falls back
 * to its own handling only on false.
 */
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
eng::Rect safeArea() { return eng::Director::instance().safeArea(); }

eng::MenuItemImage* addButton(eng::Node* parent, const char* normal, const char* pressed,
                              eng::MenuItem::Callback callback, eng::Vec2 position, int zOrder, int userInt,
                              int tag) {
    eng::MenuItemImage* item = addMenuButton(parent, normal, pressed, zOrder, std::move(callback));
    item->setPosition(position);
    item->setUserInt(userInt);
    // The button's direct parent is the menu made for it, so the tag lands on that menu, while the
    // user number stays on the button.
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
    // Targets already in the list keep their places; only those added from here on are sorted.
    const std::size_t first = out.size();
    eng::MenuFocus::addMenuItems(open.back(), out);
    // The focus lands on "no", the answer that spends nothing, then "yes".
    auto rank = [](const eng::MenuFocus::Target& t) {
        return t.node->name() == "no" ? 0 : t.node->name() == "yes" ? 1 : 2;
    };
    // Being stable, the sort keeps the remaining buttons in the order they were collected, after
    // "no" and "yes".
    std::stable_sort(out.begin() + long(first), out.end(),
                     [&](const eng::MenuFocus::Target& a, const eng::MenuFocus::Target& b) { return rank(a) < rank(b); });
    return true;
}

namespace {

// Searches depth first, the node itself before its children, and passes over disabled items, so a
// disabled "no" lets the caller try "close".
eng::MenuItem* findItemNamed(eng::Node* root, const char* name) {
    if (auto* item = dynamic_cast<eng::MenuItem*>(root); item && item->name() == name && item->isEnabled()) return item;
    for (eng::Node* child : root->children())
        if (eng::MenuItem* found = findItemNamed(child, name)) return found;
    return nullptr;
}

}  // namespace

bool answerOpenDialogNo() {
    const std::vector<customSpriteBox*> open = customSpriteBox::openDialogs();
    if (open.empty()) return false;
    eng::MenuItem* no = findItemNamed(open.back(), "no");
    if (!no) no = findItemNamed(open.back(), "close");
    if (no) no->activate();
    // True even when neither button was found: an open dialog still uses up the back key.
    return true;
}

void tellHost(const char* name) { sendMessageWithParams(name, defaultHostParams()); }

}  // namespace menus
