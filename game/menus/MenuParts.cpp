#include "game/menus/MenuParts.h"

#include <algorithm>
#include <string_view>

#include "engine/director/Director.h"
#include "engine/platform/Texture.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/SavedText.h"
#include "game/bridge/HostBridge.h"

namespace menus {
namespace {

// The tint of the screen beneath an overlay.
constexpr eng::Color3 kSnapshotTint{166, 166, 166};

}  // namespace

eng::Size windowSize() { return eng::Director::instance().visibleSize(); }

eng::MenuItemImage* addButton(eng::Node* parent, const char* normal, const char* pressed,
                              eng::MenuItem::Callback callback, eng::Vec2 position, int zOrder, int userInt,
                              int tag) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(normal, pressed, std::move(callback));
    item->setPosition(position);
    item->setUserInt(userInt);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    parent->addChild(menu, zOrder, tag);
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

eng::Node* snapshotRunningScene() { return eng::RenderTexture::snapshotRunningScene(); }

eng::Scene* overlayScene(eng::Node* snapshot, bool flipped, eng::Node* layer) {
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    if (auto* picture = dynamic_cast<eng::RenderTexture*>(snapshot)) {
        eng::Sprite* backdrop = eng::Sprite::createWithTexture(picture->texture());
        backdrop->setFlippedY(flipped);
        const eng::Size w = windowSize();
        backdrop->setPosition(w.width / 2, w.height / 2);
        backdrop->setColor(kSnapshotTint);
        scene->addChild(backdrop);
    }
    scene->addChild(layer);
    return scene;
}

void tellHost(const char* name) { sendMessageWithParams(name, defaultHostParams()); }

bool savedYes(const std::string& key) { return eng::store().getString(key) == "yes"; }

int savedIntInRange(const char* key, int defaultValue, int low, int high) {
    return std::clamp(savedInt(key, std::to_string(defaultValue).c_str()), low, high);
}

}  // namespace menus
