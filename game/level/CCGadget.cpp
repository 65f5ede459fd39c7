/*
 * Gives both kinds of ladder their picture, their box and the waking test that their per-frame
 * updates run before taking a step.
 */
#include "game/level/CCGadget.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/level/CCGameLayer.h"

namespace {
constexpr const char* kLadderPicture = "ladder.png";
constexpr eng::Size kLadderSize{80, 12};   // px
}  // namespace

void CCGadget::gadgetInit() {
    m_gadgetSprite = eng::Sprite::create(kLadderPicture);
    m_gadgetSprite->setAnchorPoint({0, 0});
    m_gadgetSprite->setPosition(0, 0);
    addChild(m_gadgetSprite);
    m_gadgetSize = kLadderSize;
    setContentSize(m_gadgetSize);
    setAnchorPoint({0.5f, 0});
}

eng::Rect CCGadget::getGadgetRect() const {
    const eng::Vec2 p = position();
    // The position is the middle of the bottom edge, so half the width comes off: at x 200 the 80
    // px ladder spans 160 to 240.
    return {p.x - m_gadgetSize.width / 2, p.y, m_gadgetSize.width, m_gadgetSize.height};
}

void CCGadget::checkGadgetState() {
    const float viewRight = std::fabs(CCGameLayer::mapViewX) + eng::Director::instance().winSize().width;
    if (position().x < viewRight) m_gadgetState = kAwake;
}
