// The hero's physics and the camera: turning the held controls into speeds,
// the tile collisions of the hero's sides, head and feet, scrolling, the walk
// into a boss arena and the timing of shots.
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TileMapLayer.h"
#include "game/app/CCGlobal.h"
#include "game/app/SavedText.h"
#include "game/app/SavedValues.h"
#include "game/level/AddLifeKey.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/GameSound.h"
#include "game/level/HeroMotion.h"

using namespace heroMotion;

namespace {

// The flagpole jump to the final point.
constexpr float kFlagJumpTime = 1.0f;   // s
constexpr float kFlagJumpHeight = 32;   // px
constexpr unsigned kFlagJumps = 3;

// The walk into a boss arena.
constexpr float kArenaWalkTime = 2.0f;        // s
// Used for the pan's target, for the shift of the controls and for the final mapViewX, which must
// all agree.
constexpr float kArenaRightMargin = 40;       // px the map ends beyond the screen's right edge
constexpr float kMarkerGap = 5;               // px above the hero's head
constexpr const char* kArenaMusic = "sounds/bossbg.ogg";

// View edges that stop the hero (px on the screen).
constexpr float kViewEdgeLeft = 20;    // hero x on screen <= w - 20 facing left
constexpr float kViewEdgeRight = 20;   // hero right + w/2 beyond the window by 20 facing right

// Pause button and portrait, kept fixed on the screen while the view scrolls.
constexpr float kPauseButtonInset = 45;
// initControlsAndDisplay has its own copies of these two for the portrait's first placement;
// change them together.
constexpr float kPortraitXFraction = 0.55f;
constexpr float kPortraitTopGap = 50;

}  // namespace

// --- controls into motion -------------------------------------------------------------------

void CCGameLayer::updateControl() {
    // A dead hero ignores the controls; the speeds are left as they were.
    if (m_hero->isHeroDied()) return;
    // Left wins while both arrows are held. walkStep gives this frame's speed and the build-up to
    // start from next time, so m_walkAccel must be stored back for the walk to develop over the
    // frames.
    if (m_leftHeld) {
        m_movingLeft = true;
        const WalkStep step = walkStep(m_walkSpeed, m_walkAccel, true, m_inAir);
        m_velocityX = step.velocityX;
        m_leftPicture->setSpriteFrame(m_leftPressed);
        m_walkAccel = step.walkAccel;
    } else if (m_rightHeld) {
        m_movingRight = true;
        const WalkStep step = walkStep(m_walkSpeed, m_walkAccel, false, m_inAir);
        m_velocityX = step.velocityX;
        m_rightPicture->setSpriteFrame(m_rightPressed);
        m_walkAccel = step.walkAccel;
    }
    // A jump needs the button held, the latch open and a jump left. The count goes down before
    // jumpSpeed sees it, so with two jumps left the first is worked out from 1 and the second from
    // 0.
    if (m_jumpHeld && !m_jumpLatched && m_hero->m_jumpsLeft > 0) {
        --m_hero->m_jumpsLeft;
        m_hero->m_gadgetable = false;
        // Without the latch a held button would spend the remaining jumps in the very next frames.
        m_jumpLatched = true;
        playGameEffect("sounds/Jump.ogg");
        m_velocityY = jumpSpeed(m_hero->m_jumpsLeft);
        setInAir(true);
        m_jumpPicture->setSpriteFrame(m_jumpPressed);
    }
    if (m_fireHeld) {
        // Two timers start together: one makes the bullet after the throw delay, the other allows
        // the next shot after kShotRearm. The bullet's delay therefore does not lengthen the pause
        // between shots, and a held button keeps firing at that pace.
        if (m_hero->isBulletable() && heroFireable) {
            m_hero->fireAction();
            const float delay = m_inAir ? kShotDelayAir : kShotDelayGround;
            if (m_inAir) m_hero->setTimeScale(kAirThrowTimeScale);
            heroFireable = false;
            runAction(eng::Sequence::create(
                {eng::DelayTime::create(delay), eng::CallFunc::create([this] { heroShoot(); })}));
            runAction(eng::Sequence::create({eng::DelayTime::create(kShotRearm),
                                             eng::CallFunc::create([this] { reSetHeroFireable(); })}));
        }
        // Shown for as long as the button is held, even in frames where no shot is allowed.
        m_firePicture->setSpriteFrame(m_firePressed);
    }
}

void CCGameLayer::heroShoot() {
    playGameEffect("sounds/shoot.mp3");
    m_map->createNewBullet();
}

void CCGameLayer::reSetHeroFireable() {
    heroFireable = true;
    if (m_inAir) m_hero->setTimeScale(1.0f);
}

// --- collisions --------------------------------------------------------------------------------

void CCGameLayer::collectCoin(eng::Vec2 cell) {
    playGameEffect("sounds/coin_colect.mp3");
    // Removing the tile is what keeps a coin from being paid again by the next probe step or the
    // next frame.
    if (m_map->m_coinLayer) m_map->m_coinLayer->removeTileAt(int(cell.x), int(cell.y));
    // Counted and shown but not saved here, unlike the coins that come through addCoinNumber.
    m_coinCount = addToCount(m_coinCount, 1);
    showCoinCount();
}

void CCGameLayer::addCoinNumber(int n) {
    m_coinCount = addToCount(m_coinCount, n);
    showCoinCount();
    saveCoinCount();
}

// Probes the hero's leading side against the map. True means nothing holds it and x is untouched;
// false means x now says where the hero has to be. Coins, traps and the flagpole take effect on
// the way but do not hold the hero by themselves.
bool CCGameLayer::collistionH(float& x) {
    const float lx = position().x, scrolled = std::fabs(lx);
    const eng::Vec2 hero = m_hero->position();
    const float hx = hero.x, hy = hero.y;
    const float w = m_heroSize.width, h = m_heroSize.height;
    const float winWidth = eng::Director::instance().winSize().width;
    const int face = m_hero->m_face;

    // The map's left end puts back a hero that has crossed it. A hero standing
    // exactly on it is not held here (facing left, the view edge below holds
    // it), or it could never walk away again.
    if (hx - w / 2 - lx < 0) {
        m_hero->setPosition(lx + w / 2, hy);
        x = lx + w / 2;
        return false;
    }
    // Keeps the hero from walking out of the view to the left: 50 wide, it is held once its x on
    // the screen is 30 or less. Only facing left counts, so it can turn and walk away.
    if (hx - scrolled <= w - kViewEdgeLeft && face == 0) {
        x = hx;
        return false;
    }
    // The same on the right: in a window 1136 wide a hero 50 wide is held from screen x 1106 on,
    // as 1106 + 50 reaches 1136 + 20.
    if (hx + w - scrolled >= winWidth + kViewEdgeRight && face == 1) {
        x = hx;
        return false;
    }

    // The leading edge, cut to a whole pixel: at x 100.7 and 50 wide, facing right, the probe runs
    // at 125.
    const float px = face == 0 ? std::trunc(hx - w / 2) : face == 1 ? std::trunc(hx + w / 2) : 0;
    const float tileWidth = m_map->m_tileSize.width;
    // A tile spans many of the 1 px steps below; these flags keep its death or flagpole jump from
    // starting again at each of them. A coin needs none, as its tile is gone after the first.
    bool trapMet = false, flagpoleMet = false;
    // The ends are drawn in from the feet and the head, so the floor the hero stands on and a
    // ceiling over it are not taken for walls.
    for (float py = std::trunc(hy + kSideProbeAboveFeet); py < hy + h - kSideProbeBelowHead; py += 1) {
        eng::Vec2 cell = m_map->positionToTileCoord({px, py});
        // Taken before the row is shifted for the tile lookup, which is harmless because only its
        // x is used. probeHead and probeFeet make the same shift.
        const eng::Vec2 corner = m_map->tilecoordToPosition(cell);
        cell.y += 1;
        const TileType type = m_map->tileTypeforPos(cell);
        bool wall = false;
        switch (type) {
        case tileLand:
        case tilePipe: wall = true; break;
        case tileBlock: wall = isSolidBlock(cell); break;
        case tileTrap:
            if (!trapMet) {
                trapMet = true;
                m_hero->setHeroDie(true);
                m_hero->dieForTrap();
            }
            break;
        case tileCoin: collectCoin(cell); break;
        case tileFlagpole:
            if (!flagpoleMet) {
                flagpoleMet = true;
                m_passed = true;
                showHeroJump();
            }
            break;
        default: break;
        }
        // The first wall from the feet upwards ends the probe, so tiles higher up are not looked
        // at. For a tile 32 wide at x 320 and a hero 50 wide, x becomes 297 facing right and 375
        // facing left.
        if (!wall) continue;
        // Left 2 px inside the wall, so the next frame finds it again.
        if (face == 0) x = corner.x + tileWidth + w / 2 - kWallOverlap;
        else if (face == 1) x = corner.x - w / 2 + kWallOverlap;
        return false;
    }
    return true;
}

void CCGameLayer::showHeroJump() {
    m_hero->reSetForSuccess();
    m_hero->runAction(eng::JumpTo::create(kFlagJumpTime, m_map->m_finalPoint, kFlagJumpHeight, kFlagJumps));
}

// Puts the hero on standY and gives its jumps back. It runs again at each collistionV while the
// hero stands, since the ground is found every time, so whatever is set here has to bear
// repeating.
void CCGameLayer::landHero(float standY, bool onLadder) {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    // Opens the latch, so a jump button still held makes the hero jump again on landing.
    m_jumpLatched = false;
    m_hero->m_jumpsLeft = kJumpsAfterLanding;
    m_velocityY = 0;
    if (!onLadder) {
        m_hero->m_gadgetable = false;
        // On the ground the walk's speed comes anew from updateControl; on a ladder the horizontal
        // speed is kept.
        m_velocityX = 0;
    }
    m_hero->setPosition(m_hero->position().x, standY);
    if (onLadder) m_hero->setGadgetable(true);
    setInAir(false);
    const BodyType body = global->getCurrentHeroType();
    // The moving flags choose between walking and standing, so landing with an arrow held goes
    // straight on into the walk.
    if (m_hero->m_face == 0) m_hero->setHeroState(m_movingLeft ? dirWalkLeft : dirStandLeft, body, 0);
    else if (m_hero->m_face == 1) m_hero->setHeroState(m_movingRight ? dirWalkRight : dirStandRight, body, 0);
    // A revive puts the hero back on solid ground, never where a ladder was.
    if (!onLadder) global->m_relivePoint = m_hero->position();
}

// The order decides which contact counts: the map's ends, the head, the feet, then a ladder, and
// only a hero held by none of them gets gravity. True means the vertical motion was settled here.
// The argument is unused, as the position is read from the hero. The feet are probed after the
// head's coins are taken, so no coin is counted by both.
bool CCGameLayer::collistionV(eng::Vec2) {
    if (holdHeroInMap()) return true;
    if (bumpHead(probeHead())) return true;
    if (standOnFeet(probeFeet())) return true;
    float standY = 0;
    if (m_map->isHeroInGadget({0, 0}, standY)) {
        landHero(standY, true);
        return true;
    }
    m_hero->m_gadgetable = false;
    m_velocityY -= m_gravity;
    return false;
}

bool CCGameLayer::holdHeroInMap() {
    const eng::Vec2 hero = m_hero->position();
    // The hero is put at 1 rather than 0, so the next call does not find it in the pit again and
    // repeat the death.
    if (hero.y <= 0) {
        m_hero->setHeroDie(true);
        m_hero->setPosition(hero.x, 1);
        m_hero->dieForTrap();
        return true;
    }
    // The highest place for the feet that keeps the head under the map's top. Held exactly there,
    // the hero passes this test next time and begins to fall.
    const float top = m_mapPixelSize.height - m_heroSize.height - kCeilingMargin;
    if (hero.y > top) {
        m_velocityY = 0;
        m_hero->setPosition(hero.x, top);
        return true;
    }
    return false;
}

CCGameLayer::HeadProbe CCGameLayer::probeHead() const {
    const eng::Vec2 hero = m_hero->position();
    const float w = m_heroSize.width, h = m_heroSize.height;
    const bool rising = m_velocityY > 0;
    // The hidden extra-life block stops the head while it still gives its
    // mushroom and has not been hit, and once used when it has.
    const int extraLife = addLifeLeft(CCGlobal::getGlobalInstance()->getCurrentAdventureLevel());
    const bool extraLifeBlockStops = (extraLife > 0 && m_addLifeHit == 0) || (extraLife == 0 && m_addLifeHit == 1);
    HeadProbe probe;
    // Goes over the head's width pixel by pixel, from left to right. The inset at both ends keeps
    // a block that the hero only brushes with its side from stopping the jump.
    for (int i = kHeadProbeInset; i <= w - kHeadProbeInset; ++i) {
        eng::Vec2 cell = m_map->positionToTileCoord({hero.x - w / 2 + float(i), hero.y + h});
        cell.y += 1;
        switch (m_map->tileTypeforPos(cell)) {
        // Blocks and land count only while rising, so a hero that stands or falls under one does
        // not strike it.
        case tileBlock: probe.bumps = rising && (!m_map->isTileCoordEqualFive(cell) || extraLifeBlockStops); break;
        case tileLand: probe.bumps = rising; break;
        case tileCoin:
            // Columns over one coin take it once.
            if (m_hero->m_inAir && (probe.coins.empty() || probe.coins.back() != cell)) probe.coins.push_back(cell);
            break;
        default: break;
        }
        // The first hit ends the probe: coins to its left are still taken, those to its right are
        // not.
        if (probe.bumps) {
            probe.bumpCell = cell;
            return probe;
        }
    }
    return probe;
}

bool CCGameLayer::bumpHead(const HeadProbe& head) {
    for (eng::Vec2 coin : head.coins) collectCoin(coin);
    if (!head.bumps) return false;
    m_map->breakBlock(head.bumpCell, m_hero->getCurrentBodyType(), m_addLifeHit, CCGameMap::blockExtraLife, true);
    // Turns the rise into a fall at once. The next probe no longer sees a rising hero, so one jump
    // strikes one block a single time.
    m_velocityY = -m_gravity;
    return true;
}

CCGameLayer::FeetProbe CCGameLayer::probeFeet() const {
    const eng::Vec2 hero = m_hero->position();
    const float w = m_heroSize.width;
    FeetProbe probe;
    // The inset at both ends keeps the hero from standing on a tile that it touches only with the
    // edge of its side.
    for (int j = kFeetProbeInset; j <= w - kFeetProbeInset; ++j) {
        eng::Vec2 cell = m_map->positionToTileCoord({hero.x - w / 2 + float(j), hero.y});
        cell.y += 1;
        TileType type = m_map->tileTypeforPos(cell);
        // A coin taken by a column before leaves what lies under it.
        if (!probe.coins.empty() && probe.coins.back() == cell)
            type = CCGameMap::hasTile(m_map->m_flagpoleLayer, cell) ? tileFlagpole : tileNone;
        switch (type) {
        case tileFlagpole: probe.contact = FeetContact::flagpole; return probe;
        case tileTrap: probe.contact = FeetContact::trap; return probe;
        case tileCoin: probe.coins.push_back(cell); break;
        case tileBlock:
            // A hidden extra-life block not yet hit is neither ground nor empty: the probe simply
            // goes on to the next column.
            if (isSolidBlock(cell)) probe.contact = FeetContact::ground;
            break;
        case tileLand:
        case tilePipe: probe.contact = FeetContact::ground; break;
        default: probe.overNothing = true; break;
        }
        if (probe.contact == FeetContact::ground) {
            // The upper edge of the tile: a cell placed at y 64 with tiles 32 high gives 96. The
            // first ground from the left decides the height.
            probe.standY = m_map->tilecoordToPosition(cell).y + m_map->m_tileSize.height;
            return probe;
        }
    }
    return probe;
}

bool CCGameLayer::standOnFeet(const FeetProbe& feet) {
    for (eng::Vec2 coin : feet.coins) collectCoin(coin);
    // A hero half over an edge has both empty columns and ground. It is marked as in the air here,
    // and landHero takes that back in the same call; while rising it stays marked.
    if (feet.overNothing) setInAir(true);
    switch (feet.contact) {
    // Only the pass is noted here; the hops to the final point start from the side contact in
    // collistionH.
    case FeetContact::flagpole: m_passed = true; return true;
    case FeetContact::trap:
        m_hero->setHeroDie(true);
        m_hero->dieForTrap();
        return true;
    case FeetContact::ground:
        // Rising through a tile top: no landing and no gravity this frame.
        if (m_velocityY <= 0) landHero(feet.standY, false);
        return true;
    // Lets collistionV go on to the ladder and to gravity.
    case FeetContact::none: return false;
    }
    return false;
}

bool CCGameLayer::isSolidBlock(eng::Vec2 cell) const { return !m_map->isTileCoordEqualFive(cell) || m_addLifeHit == 1; }

void CCGameLayer::setInAir(bool inAir) {
    m_inAir = inAir;
    m_hero->m_inAir = inAir;
}

// --- camera ---------------------------------------------------------------------------------

void CCGameLayer::setSceneScrollPosition() {
    const eng::Size win = eng::Director::instance().winSize();
    const eng::Vec2 offset = cameraOffset(m_hero->position(), win, m_mapPixelSize);
    setPosition(offset);
    // The controls are children of the layer, so taking the offset away cancels the scrolling:
    // with the layer at -300, a home at x 100 becomes 400 in the layer and shows at 100 again. The
    // button and portrait below follow the same rule.
    m_leftPicture->setPosition(m_leftPicturePos - offset);
    m_rightPicture->setPosition(m_leftPicturePos - offset +
                                eng::Vec2(controlLayout::kRightPictureSpacing * m_rightPicture->contentSize().width, 0));
    m_jumpPicture->setPosition(m_jumpPos - offset);
    m_firePicture->setPosition(m_firePos - offset);
    m_pauseButton->setPosition(win.width - offset.x - kPauseButtonInset,
                               win.height - offset.y - kPauseButtonInset);
    const eng::Size portrait = m_portrait->contentSize();
    m_portrait->setPosition(kPortraitXFraction * portrait.width - offset.x,
                            win.height - offset.y - portrait.height / 2 - kPortraitTopGap);
    // The arena pan moves the layer without this method, which is why heroGoDistanceCallBack sets
    // mapViewX itself.
    mapViewX = offset.x;
    mapViewY = offset.y;
    setLongMidSceneOffset(offset);
}

void CCGameLayer::setLongMidSceneOffset(eng::Vec2 offset) {
    // The strip already moves with the layer as its child; this adds to that, so on the screen it
    // travels offset * (1 + kBackgroundDrift). Without a strip nothing happens.
    if (eng::Node* strip = getChildByTag(kBackgroundTag)) strip->setPosition(offset * kBackgroundDrift);
}

// --- the walk into a boss arena ------------------------------------------------------------------

void CCGameLayer::heroGoDistance(float) {
    playGameMusic(kArenaMusic);
    CCGlobal* global = CCGlobal::getGlobalInstance();
    // A small hero goes through two mushroom changes, a normal one through one and a fire hero
    // through none. The global type is written afterwards, so it ends as the body the hero arrived
    // with.
    switch (m_hero->getCurrentBodyType()) {
    case bodySmall:
        m_hero->playAction(m_hero->walkAnimation(), true);
        m_hero->changeForGotMushroom();
        m_hero->changeForGotMushroom();
        global->setCurrentHeroType(bodySmall);
        break;
    case bodyNormal:
        m_hero->playAction(m_hero->walkAnimation(), true);
        m_hero->changeForGotMushroom();
        global->setCurrentHeroType(bodyNormal);
        break;
    case bodyFire: m_hero->playAction(m_hero->walkAnimation(), true); break;
    }
    // The walk in is run by an action, so the held arrow is dropped and its picture reset.
    m_rightHeld = false;
    m_rightPicture->setSpriteFrame(m_rightNormal);

    // Left of the hero's middle, then right of it, above its head.
    struct Marker {
        const char* picture;
        float side;
    };
    const float heroHeight = m_hero->contentSize().height;
    for (const Marker m : {Marker{"game/heroLeft.png", -1}, Marker{"game/heroRight.png", +1}}) {
        eng::Sprite* marker = eng::Sprite::create(m.picture);
        // A marker 30 wide stands at x -15 or +15, so the two meet at the middle.
        marker->setPosition(m.side * marker->contentSize().width / 2, heroHeight + kMarkerGap);
        m_hero->addChild(marker);
        // Stored left first, then right; code that reads the list by index depends on that order.
        m_hero->m_hitMarkers.push_back(marker);
    }

    // The hero covers the distance between the map's two arena points, measured from where it
    // stands now.
    const float walk = m_map->m_bossEndPos.x - m_map->m_bossStartPos.x;
    m_hero->runAction(eng::Sequence::create({eng::MoveBy::create(kArenaWalkTime, {walk, 0}),
                                             eng::CallFunc::create([this] { heroGoDistanceCallBack(); })}));
    const float winWidth = eng::Director::instance().winSize().width;
    const float mapWidth = m_mapPixelSize.width;
    // The layer's old x minus its new one. With a map 3000 wide, a window of 1136 and the layer at
    // -1500, the pan ends at -1824 and the shift is 324.
    const float shift = mapWidth - winWidth - kArenaRightMargin + position().x;
    runAction(eng::MoveTo::create(kArenaWalkTime, {winWidth - mapWidth + kArenaRightMargin, 0}));
    // Moved by the shift in the same time as the pan, these appear to stand still on the screen.
    // The list names its type because the pointers are of different classes.
    for (eng::Node* fixed : std::initializer_list<eng::Node*>{m_leftPicture, m_rightPicture, m_jumpPicture,
                                                              m_firePicture, m_pauseButton, m_portrait})
        fixed->runAction(eng::MoveBy::create(kArenaWalkTime, {shift, 0}));
}

void CCGameLayer::heroGoDistanceCallBack() {
    m_hero->playAction(m_hero->idleAnimation(), true);
    // The walk and the pan end in the same frame, in either order: take the
    // pan's end, where the layer stays from now on.
    mapViewX = eng::Director::instance().winSize().width - m_mapPixelSize.width + kArenaRightMargin;
    resumeGameLayer();
    // From here on the view stays put; onVisibleSizeChanged, for one, no longer scrolls to the
    // hero.
    m_cameraLocked = true;
}
