// CCBullet: one of the hero's shots, a child of the map that moves itself
// every frame and tests itself against the tile map. The map lists every
// shot in flight and tests it against the enemies once per frame.
//
// Units: map pixels (y up); the node's anchor is (0.5, 0), so its position
// is the middle of its bottom edge.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/app/GameTypes.h"

namespace eng {
class Sprite;
}

class CCBullet : public eng::Node {
public:
    BulletType getBulletType() const { return m_bulletType; }
    // 0 flying, 1 finished (waiting for the map to take it away).
    int getBulletState() const { return m_bulletState; }
    void setBodySize(eng::Size size) { m_bodySize = size; }
    eng::Size getBodySize() const { return m_bodySize; }
    void setStartPos(eng::Vec2 position) { m_startPos = position; }
    eng::Vec2 getStartPos() const { return m_startPos; }

    // Starts the flight once the map has added the bullet.
    virtual void launchBullet() = 0;
    // The bullet has hit an enemy that dies of it.
    virtual void forKilledEnemy() {}
    // The box tested against the enemies: (x - w/2, y, w, h) of m_bodySize.
    virtual eng::Rect getBulletRect() const;
    // The shot ends: hidden, out of the map's bullet list and out of the map
    // (no picture or sound for it). Safe from the bullet's own update.
    void showBoom() { bulletDestroy(); }
    void bulletDestroy();

    BulletType m_bulletType = bulletFireball;
    eng::Sprite* m_bulletSprite = nullptr;   // child
    eng::Size m_bodySize;
    eng::Vec2 m_startPos;
    int m_bulletState = 0;

protected:
    // Takes the start point from the hero as it stands now: 5 px left of its
    // centre line facing left, 5 px beyond its right edge facing right, 20 px
    // above its feet.
    CCBullet();
};
