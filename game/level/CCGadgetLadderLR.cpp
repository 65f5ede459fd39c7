/*
 * Slides a ladder between two x limits, reversing its step at either one. The start position, face
 * and distance must be set before launchGadget(), which works out the limits once.
 */
#include "game/level/CCGadgetLadderLR.h"
#include "game/level/FrameOrder.h"

namespace {
constexpr float kSpeed = 0.9f;   // px per frame
}

CCGadgetLadderLR::CCGadgetLadderLR(float ladderDis) : CCGadget(ladderDis) { m_ccMoveOffset = kSpeed; }

CCGadgetLadderLR* CCGadgetLadderLR::create(float ladderDis) {
    auto* ladder = new CCGadgetLadderLR(ladderDis);
    ladder->gadgetInit();
    ladder->autorelease();
    return ladder;
}

void CCGadgetLadderLR::launchGadget() {
    m_limitA = m_startPos.x - m_ladderDis;
    m_limitB = m_startPos.x + m_ladderDis;
    if (m_startFace == 0) m_moveOffset = -m_ccMoveOffset;
    else if (m_startFace == 1) m_moveOffset = m_ccMoveOffset;
    scheduleUpdate(frameOrder::kPlacedObjects);
}

void CCGadgetLadderLR::gadgetUpdateH() {
    const float x = position().x;
    // From x = 100 with 50 px of travel, the 56th step right reaches 150.4 and flips; the next,
    // 149.5, is back inside, so it does not flip again.
    if (x <= m_limitA || x >= m_limitB) m_moveOffset = -m_moveOffset;
}

void CCGadgetLadderLR::update(float) {
    checkGadgetState();
    if (m_gadgetState != kAwake) return;
    setPositionX(position().x + m_moveOffset);
    gadgetUpdateH();
}
