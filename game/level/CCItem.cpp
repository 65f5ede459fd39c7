/*
 * Builds the coin that create hands out autoreleased; another item type makes itemInit fail, and
 * create then deletes the node and returns null.
 */
#include "game/level/CCItem.h"

#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kCoinPicture = "Coins.png";
constexpr eng::Rect kCoinRect{0, 0, 35, 35};   // px of the picture
}  // namespace

CCItem* CCItem::create(ItemType type) {
    CCItem* item = new CCItem(type);
    if (!item->itemInit()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool CCItem::itemInit() {
    if (m_itemType != itemCoin) return false;
    m_itemSprite = eng::Sprite::create(kCoinPicture, kCoinRect);
    // With its corner at the origin the picture exactly fills the item's content box.
    m_itemSprite->setAnchorPoint({0, 0});
    addChild(m_itemSprite);
    setContentSize(kCoinRect.size);
    setAnchorPoint({0.5f, 0});
    return true;
}
