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
    // One question at a time: a dialog never opens over another.
    if (!parent || !box || !customSpriteBox::openDialogs().empty()) return;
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

void openCoinShortage(eng::Node* shop, int type, int missing) {
    customSpriteBox* box = customSpriteBox::createCoinNotEnough("game/coinShortInShopBox.png", type);
    if (box) box->addWords("You need " + std::to_string(missing) + " more", missing == 1 ? "coin for this." : "coins for this.");
    placeAtCentre(shop, box);
}

void openCoinPurchase(eng::Node* shop, int type, const std::string& what, int price) {
    customSpriteBox* box = customSpriteBox::createSureCoinBuy("game/sureShopBuyBox.png", type);
    if (box) box->addWords("Buy " + what, "for " + std::to_string(price) + " coins?");
    placeAtCentre(shop, box);
}

}  // namespace menus
