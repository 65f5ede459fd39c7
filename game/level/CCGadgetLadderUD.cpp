/*
 * Moves a ladder between a top and a bottom limit, both fixed by launchGadget() from the start
 * position and distance. Later changes to either have no effect until it is launched again.
 */
#include "game/level/CCGadgetLadderUD.h"
#include "game/level/FrameOrder.h"

namespace {
constexpr float kSpeed = 0.8f;   // px per frame
}

CCGadgetLadderUD::CCGadgetLadderUD(float ladderDis) : CCGadget(ladderDis) { m_ccJumpOffset = kSpeed; }

CCGadgetLadderUD* CCGadgetLadderUD::create(float ladderDis) {
    auto* ladder = new CCGadgetLadderUD(ladderDis);
    ladder->gadgetInit();
    ladder->autorelease();
    return ladder;
}

void CCGadgetLadderUD::launchGadget() {
    m_limitA = m_startPos.y + m_ladderDis;   // top
    m_limitB = m_startPos.y - m_ladderDis;   // bottom
    if (m_startFace == 0) m_jumpOffset = m_ccJumpOffset;
    else if (m_startFace == 1) m_jumpOffset = -m_ccJumpOffset;
    scheduleUpdate(frameOrder::kPlacedObjects);
}

void CCGadgetLadderUD::gadgetUpdateV() {
    const float y = position().y;
    // Runs after the move, so the flipped step first applies on the next frame. From y = 100 with
    // 50 px of travel, the ladder turns at 150.4.
    if (y <= m_limitB || y >= m_limitA) m_jumpOffset = -m_jumpOffset;
}

void CCGadgetLadderUD::update(float) {
    checkGadgetState();
    if (m_gadgetState != kAwake) return;
    setPositionY(position().y + m_jumpOffset);
    gadgetUpdateV();
}
