/*
 * Flies the hero's thrown shot from creation to its end. init() fixes picture, box and direction
 * from the hero, and nothing moves until launchBullet() schedules the update. Each frame then
 * tests the walls, tests the floor and map edges, and moves; either test can end the shot through
 * showBoom().
 */
#include "game/level/CCBulletCommon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/FrameOrder.h"

namespace {

constexpr float kFlySpeed = 4.8f;     // px per frame sideways
constexpr float kThrowRise = 4.0f;    // px per frame upward at the start
// With a rise of 4.0 the shot climbs for 14 frames, to 28.7 px above its start and 67.2 px along,
// and the 15th step, -0.2, is the first one down.
constexpr float kFallStep = 0.3f;     // px per frame taken off the rise each frame
constexpr float kTopMargin = 2;       // px below the map's top edge

// Character 2's shot turns clockwise as it flies.
constexpr int kSpinningCharacter = 2;
constexpr float kSpinStep = 0.5f;     // degrees per frame
// Reached after 60 frames at 0.5 degrees each; the angle then holds.
constexpr float kSpinLimit = 30;      // degrees

struct Look {
    const char* picture;
    eng::Rect cut;   // pixels from the picture's top-left; also the box
};
constexpr Look kLooks[] = {
    {"Tools.png", {0, 0, 35, 22}},
    {"Tools1.png", {0, 0, 30, 10}},
    {"Tools2.png", {0, 0, 23, 22}},
};

// The cell under a pixel, with the row correction every prober makes.
TileType tileUnder(const CCGameMap& map, eng::Vec2 p) {
    eng::Vec2 cell = map.positionToTileCoord(p);
    cell.y += 1;
    return map.tileTypeforPos(cell);
}

// Differs from isFloor() in two tiles: a flagpole stops the shot only here, a trap only there.
bool isSideWall(TileType type) {
    return type == tileLand || type == tileBlock || type == tilePipe || type == tileFlagpole;
}

bool isFloor(TileType type) {
    return type == tileLand || type == tileBlock || type == tilePipe || type == tileTrap;
}

}  // namespace

CCBulletCommon* CCBulletCommon::create() {
    auto* bullet = new CCBulletCommon();
    if (!bullet->init()) {
        delete bullet;
        return nullptr;
    }
    bullet->autorelease();
    return bullet;
}

CCBulletCommon::~CCBulletCommon() { unscheduleAllCallbacks(); }

bool CCBulletCommon::init() {
    const CCHero* hero = CCHero::getHeroInstance();
    const bool facingLeft = hero && hero->m_face == 0;
    // The clamp keeps the index into kLooks within its three entries. Without a hero the shot is
    // character 1's and flies right.
    m_character = hero ? std::clamp(hero->m_selectedMan, 1, 3) : 1;
    const Look& look = kLooks[m_character - 1];
    m_bulletType = bulletFireball;
    m_bulletState = 0;
    m_flySpeed = kFlySpeed;
    m_xStep = facingLeft ? -kFlySpeed : kFlySpeed;
    m_yStep = kThrowRise;
    m_fallStep = kFallStep;
    m_bodySize = look.cut.size;
    m_bulletSprite = eng::Sprite::create(look.picture, look.cut);
    m_bulletSprite->setAnchorPoint({0, 0});
    m_bulletSprite->setPosition(0, 0);
    m_bulletSprite->setScaleX(facingLeft ? -1 : 1);
    addChild(m_bulletSprite);
    setContentSize(m_bodySize);
    setAnchorPoint({0.5f, 0});
    return true;
}

void CCBulletCommon::launchBullet() {
    ENG_LOG_DEBUG("launchBullet");
    scheduleUpdate(frameOrder::kJoinedInPlay);
}

void CCBulletCommon::updateBullet(float) {
    if (m_bulletState != 0) return;
    // Taken before the tests because commonBulletCollisionV() changes m_yStep: this frame moves by
    // the old step, the next by the reduced one. The tests probe the present position, not this
    // one. The move also runs when a test has just ended the shot, which bulletDestroy() keeps
    // alive until the frame is over.
    const eng::Vec2 next = position() + eng::Vec2(m_xStep, m_yStep);
    commonBulletCollisionH();
    commonBulletCollisionV();
    setPosition(next);
}

void CCBulletCommon::commonBulletCollisionH() {
    if (m_character == kSpinningCharacter) {
        m_spinAngle = std::min(m_spinAngle + kSpinStep, kSpinLimit);
        m_bulletSprite->setRotation(m_spinAngle);
    }
    const CCGameMap* map = CCGameMap::getGameMap();
    const eng::Vec2 p = position();
    const float w = m_bodySize.width, h = m_bodySize.height;
    // Probes the two top corners, since the position is the middle of the bottom edge. A 35 x 22
    // box at (100, 50) looks at (117.5, 72) and (82.5, 72).
    if (isSideWall(tileUnder(*map, {p.x + w / 2, p.y + h})) || isSideWall(tileUnder(*map, {p.x - w / 2, p.y + h})))
        showBoom();
}

void CCBulletCommon::commonBulletCollisionV() {
    const CCGameMap* map = CCGameMap::getGameMap();
    const CCGameLayer* layer = CCGameLayer::getLayerInstance();
    const eng::Vec2 p = position();
    const float h = contentSize().height;
    const float mapHeight = layer ? layer->m_mapPixelSize.height : 0;
    // The height tests come first, so the tile is looked up only for a point within the map's
    // height. On a map 320 px high, a 22 px box ends above y = 296. Without a layer the height
    // counts as 0 and the shot ends at once.
    if (p.y <= 0 || p.y > mapHeight - h - kTopMargin || isFloor(tileUnder(*map, p))) {
        m_yStep = 0;
        m_xStep = 0;
        showBoom();
        return;
    }
    m_yStep -= m_fallStep;
}

void CCBulletCommon::autoClear() {
    // Stops updateBullet() and hides the shot but, unlike showBoom(), leaves it in the map and its
    // bullet list.
    m_bulletState = 1;
    if (isVisible()) setVisible(false);
}
