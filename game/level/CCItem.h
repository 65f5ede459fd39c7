// CCItem: the coin that pops out of a coin block. The block code places it,
// runs its animation and removes it; the item only remembers its block, so
// the block can take on its spent look.
//
// Units: the node's position is the middle of its bottom edge, map pixels.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "game/level/ItemType.h"

namespace eng {
class Sprite;
}

class CCItem : public eng::Node {
public:
    static CCItem* create(ItemType type);
    bool itemInit();

    // The cell of the block the coin came out of.
    void reSetCoinPointFun(eng::Vec2 cell) { m_coinPoint = cell; }
    eng::Vec2 getCoinPoint() const { return m_coinPoint; }
    eng::Sprite* itemSprite() const { return m_itemSprite; }

private:
    explicit CCItem(ItemType type) : m_itemType(type) {}

    eng::Ptr<eng::Sprite> m_itemSprite;   // child
    ItemType m_itemType;
    eng::Vec2 m_coinPoint;
};
