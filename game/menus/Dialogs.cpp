#include "game/menus/Dialogs.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/SavedValues.h"
#include "game/menus/CCustomSprite.h"
#include "game/menus/customSpriteBox.h"

namespace menus {
namespace {

constexpr int kDialogZ = 10;

void placeAtCentre(eng::Node* parent, customSpriteBox* box) {
    if (!parent || !box) return;
    const eng::Rect safe = eng::Director::instance().safeArea();
    box->setPosition(parent->convertToNodeSpace({safe.midX(), safe.midY()}));
    parent->addChild(box, kDialogZ);
}

// The screen's own layer (the node right under the scene) that holds `node`.
eng::Node* screenLayerOf(eng::Node* node) {
    while (node && node->parent() && !dynamic_cast<eng::Scene*>(node->parent())) node = node->parent();
    return node && node->parent() ? node : nullptr;
}

}  // namespace

void openKeyDialog(eng::Node* parent, int level, CCustomSprite* owner) {
    customSpriteBox* box = saved::number(savedKeys::key) >= 1
                               ? customSpriteBox::createSureKeyUnlock("game/sureKeyUnlockBox.png", level, owner)
                               : customSpriteBox::createKeyNotEnough("game/keyNotEnoughBox.png", owner);
    // Over the whole screen, so the mode buttons beside the page do not cover
    // it, and under the screen's keyboard focus frame.
    placeAtCentre(screenLayerOf(parent), box);
}

void openCoinShortage(eng::Node* shop, int type) {
    placeAtCentre(shop, customSpriteBox::createCoinNotEnough("game/coinNotEnoughBox.png", type));
}

void openCoinPurchase(eng::Node* shop, int type) {
    placeAtCentre(shop, customSpriteBox::createSureCoinBuy("game/sureCoinBuyBox.png", type));
}

}  // namespace menus
