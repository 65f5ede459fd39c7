// CCGadget: a moving ladder, a platform that glides to and fro and carries
// the hero. The map makes ladders from its "gadget" objects, places and
// starts them (launchGadget); a ladder sleeps until it first comes into view,
// then moves every frame for the rest of the level.
//
// Units: map pixels; the node's position is the middle of its bottom edge;
// steps in pixels per frame.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class CCGadget : public eng::Node {
public:
    static constexpr int kAwake = 0, kAsleep = 1;   // m_gadgetState

    // This frame's step, px: the level moves a hero standing on the ladder by it.
    float getMoveOffset() const { return m_moveOffset; }
    float getJumpOffset() const { return m_jumpOffset; }
    void setStartPos(eng::Vec2 position) { m_startPos = position; }
    eng::Vec2 getStartPos() const { return m_startPos; }
    // The first direction: 0 left or up, 1 right or down; any other value
    // leaves the ladder standing still (yet it carries the hero).
    void setStartFace(int face) { m_startFace = face; }
    // (x - w/2, y, w, h): the ladder's box in map pixels.
    eng::Rect getGadgetRect() const;
    eng::Size getGadgetSize() const { return m_gadgetSize; }
    int getGadgetState() const { return m_gadgetState; }

    virtual void gadgetUpdateH() {}
    virtual void gadgetUpdateV() {}
    // Sets the turning limits and the first step from the start position and
    // face, then starts the per-frame update.
    virtual void launchGadget() = 0;
    // Wakes the ladder once its x is left of the view's right edge.
    virtual void checkGadgetState();

protected:
    explicit CCGadget(float ladderDis) : m_ladderDis(ladderDis) {}
    // The ladder picture and size, shared by both kinds.
    void gadgetInit();

    eng::Sprite* m_gadgetSprite = nullptr;   // child
    eng::Size m_gadgetSize;
    int m_gadgetState = kAsleep;
    float m_moveOffset = 0, m_ccMoveOffset = 0;
    float m_jumpOffset = 0, m_ccJumpOffset = 0;
    eng::Vec2 m_startPos;
    int m_startFace = -1;
    float m_limitA = 0, m_limitB = 0;
    float m_ladderDis;   // half the travel, px
};
