// The on-screen controls, the display on the pause button, the portrait, and
// the touch and key handlers of the level.
#include <cstdio>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include <algorithm>

#include "engine/input/Event.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "game/app/CCGlobal.h"
#include "game/app/LevelNumbers.h"
#include "game/app/SavedValues.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "engine/scene/MenuFocus.h"
#include "game/level/CCHero.h"
#include "game/app/Settings.h"
#include "game/level/ControlsFade.h"
#include "game/menus/ExitLayer.h"

namespace {

// The controls draw over the map and the hero, the portrait over the controls, and the pause
// button with its counters over them all.
constexpr int kControlsZ = 3, kPortraitZ = 60, kDisplayZ = 100;
// Holds only until the first setSceneScrollPosition, which places the button by its own inset from
// the window's corner.
constexpr float kPauseButtonInitialInset = 30;

// Display layout, in the parents' spaces (see initControlsAndDisplay).
constexpr float kClockX = -150, kCoinX = -130, kKeyX = 115;
// Fractions of the clock picture's height for all three counters, the coin and key numbers
// included: a clock 40 high puts the clock and coin numbers at y 12 and the key number at 11.
constexpr float kLabelYOfClock = 0.3f, kKeyLabelYOfClock = 0.275f;
// The coins, clock and keys numbers start this far right of their icon's
// right edge, so they keep their place as their digits change.
constexpr float kNumberGap = 4;
constexpr eng::Vec2 kNumberAnchor{0, 0.5f};   // the left end, halfway up
// Fractions of the badge's own size; above 1 means right of the badge. A badge 100 wide gets its
// number at x 130.
constexpr float kLevelBadgeX = 1.3f, kLevelBadgeY = 0.19f;
constexpr float kPortraitXFraction = 0.55f, kPortraitTopGap = 50;

constexpr const char* kNumberFont = "fonts/coinkeyNUM.fnt";
constexpr const char* kLevelFont = "fonts/LevelSmallFnt.fnt";
constexpr const char* kLevelBadge = "fonts/level.png";
constexpr const char* kBossBadge = "fonts/boss.png";
// The key bound to each control, above it while keys are in use.
constexpr const char* kKeyHintFont = "fonts/settingsFont.fnt";
constexpr float kKeyHintGap = 12;  // design units above the picture
constexpr const char* kPortraits[] = {"spine/bob.png", "spine/judy.png", "spine/alva.png"};

// The part of each picture file used as its frame. The normal and pressed looks of a control share
// one size, so swapping them leaves its content size alone, and the right arrow's spacing is
// worked out from that size.
constexpr eng::Rect kWalkFrame{0, 0, 82, 82};
constexpr eng::Rect kJumpFrame{0, 0, 98, 98};
constexpr eng::Rect kFireFrame{0, 0, 82, 82};

eng::SpriteFrame* frameOf(const char* picture, const eng::Rect& rect) {
    return eng::SpriteFrame::create(eng::TextureCache::instance().addImage(picture), rect);
}

// A left-aligned number added to `parent`, placed by its own size; nullptr
// (and nothing shown) when the font is missing.
template <class Place>
eng::LabelBMFont* addNumberLabel(eng::Node* parent, int value, const char* font, Place place) {
    eng::LabelBMFont* label = eng::LabelBMFont::create(std::to_string(value), font, eng::TextAlignment::Left);
    if (!label) return nullptr;
    // The size handed over is that of the finished text, which is why the label is made before it
    // is placed.
    label->setPosition(place(label->contentSize()));
    parent->addChild(label);
    return label;
}

// A number of the display beside its icon: its left end stays put.
eng::LabelBMFont* addIconNumber(eng::Node* icon, int value, float y) {
    eng::LabelBMFont* label = eng::LabelBMFont::create(std::to_string(value), kNumberFont, eng::TextAlignment::Left);
    if (!label) return nullptr;
    label->setAnchorPoint(kNumberAnchor);
    // The position is in the icon's own space, as the label becomes its child: an icon 40 wide
    // gets its number at x 44.
    label->setPosition(icon->contentSize().width + kNumberGap, y);
    icon->addChild(label);
    return label;
}

}  // namespace

// Reads m_leftPicturePos, m_jumpPos and m_firePos, so placeControls has to come first, and
// m_timeLeft and m_coinCount, whose values become the first texts. The hero should exist too, or
// the portrait falls back to the first one. What is added here are children of a layer that
// scrolls, so setSceneScrollPosition must keep moving them back into place.
void CCGameLayer::initControlsAndDisplay() {
    const eng::Rect safe = eng::Director::instance().safeArea();
    CCGlobal* global = CCGlobal::getGlobalInstance();

    // The pictures' "_p" files are their normal look.
    m_leftNormal = frameOf("walk_Left_p.png", kWalkFrame);
    m_leftPressed = frameOf("walk_Left.png", kWalkFrame);
    m_rightNormal = frameOf("walk_Right_p.png", kWalkFrame);
    m_rightPressed = frameOf("walk_Right.png", kWalkFrame);
    m_jumpNormal = frameOf("walk_Jump_p.png", kJumpFrame);
    m_jumpPressed = frameOf("walk_Jump.png", kJumpFrame);
    m_fireNormal = frameOf("walk_Shoot_p.png", kFireFrame);
    m_firePressed = frameOf("walk_Shoot.png", kFireFrame);

    // The pictures start on their normal frames; updateControl puts on the pressed ones, and the
    // release methods and allKeyUp bring the normal ones back.
    m_leftPicture = eng::Sprite::createWithSpriteFrame(m_leftNormal);
    m_leftPicture->setPosition(m_leftPicturePos);
    addChild(m_leftPicture, kControlsZ);
    m_rightPicture = eng::Sprite::createWithSpriteFrame(m_rightNormal);
    // The right arrow has no home of its own: it stands a multiple of the picture width from the
    // left one. setSceneScrollPosition repeats this sum, so the two must stay alike.
    m_rightPicture->setPosition(m_leftPicturePos.x + controlLayout::kRightPictureSpacing *
                                                         m_leftPicture->contentSize().width,
                                m_leftPicturePos.y);
    addChild(m_rightPicture, kControlsZ);
    m_jumpPicture = eng::Sprite::createWithSpriteFrame(m_jumpNormal);
    m_jumpPicture->setPosition(m_jumpPos);
    addChild(m_jumpPicture, kControlsZ);
    m_firePicture = eng::Sprite::createWithSpriteFrame(m_fireNormal);
    m_firePicture->setPosition(m_firePos);
    addChild(m_firePicture, kControlsZ);
    // Takes only the hints that could be made, while m_keyHints keeps a null slot for a missing
    // one, which showKeyHints skips.
    std::vector<eng::Ptr<eng::Node>> hints;
    // The index is the Control value, which showKeyHints casts back to look up the key, so the
    // order must match both the enum and the table there.
    eng::Sprite* const pictures[kControlCount] = {m_leftPicture, m_rightPicture, m_jumpPicture, m_firePicture};
    for (int c = 0; c < kControlCount; ++c) {
        eng::Sprite* picture = pictures[c];
        if (eng::LabelBMFont* hint = eng::LabelBMFont::create("", kKeyHintFont)) {
            const eng::Size size = picture->contentSize();
            // Centred above the picture, in its space: over an 82 by 82 arrow the hint stands at
            // (41, 94).
            hint->setPosition(size.width / 2, size.height + kKeyHintGap);
            picture->addChild(hint);
            hints.push_back(hint);
            m_keyHints[c] = hint;
        }
    }
    // Fills in the texts, which were created empty, so it has to follow the loop that stores the
    // labels.
    showKeyHints();
    ControlsFade* fade = ControlsFade::create({m_leftPicture, m_rightPicture, m_jumpPicture, m_firePicture}, hints);
    // The boss stays in sight: a control over it fades.
    fade->setUncovered([this] {
        // Worked out from the current positions at each call. A boss that is absent, detached or
        // not shown adds no box, and without a map the list is empty.
        std::vector<eng::Rect> boxes;
        if (!m_map) return boxes;
        for (const CCEnemy* boss : {m_map->m_skeletonBoss.get(), m_map->m_genericBoss.get()}) {
            if (!boss || !boss->parent() || !eng::isShownOnScreen(boss)) continue;
            const eng::Vec2 p = boss->position();
            const eng::Size s = boss->m_bodySize;
            // The boss's position is the middle of its lower edge: at (500, 100) with an 80 by 120
            // body the box starts at (460, 100). The transform then takes it from the parent's
            // space to the world, so the scrolling is counted in.
            boxes.push_back(boss->parent()->nodeToWorldTransform().apply(eng::Rect(p.x - s.width / 2, p.y, s.width, s.height)));
        }
        return boxes;
    });
    addChild(fade);

    // The display rides on the pause button.
    m_pauseButton = eng::MenuItemImage::create("game/Pause.png", "game/Pause1.png",
                                               [this](eng::MenuItem* sender) { menuPauseCallback(sender); });
    m_pauseButton->setPosition(safe.maxX() - kPauseButtonInitialInset, safe.maxY() - kPauseButtonInitialInset);
    m_pauseMenu = eng::Menu::create({m_pauseButton});
    // With the menu at the layer's origin the button's position is in the layer's space, which
    // setSceneScrollPosition and pauseButtonScreenPosition both rely on.
    m_pauseMenu->setPosition(0, 0);
    addChild(m_pauseMenu, kDisplayZ);
    const eng::Size pause = m_pauseButton->contentSize();

    // The clock hangs on the button, and the coin and key hang on the clock, so one setPosition on
    // the pause button carries the whole display. Their x values count from their parent's left
    // edge, negative ones to the left.
    eng::Sprite* clock = eng::Sprite::create("game/clock.png");
    clock->setPosition(kClockX, pause.height / 2);
    m_pauseButton->addChild(clock);
    const eng::Size clockSize = clock->contentSize();
    m_timeLabel = addIconNumber(clock, m_timeLeft, kLabelYOfClock * clockSize.height);

    eng::Sprite* coin = eng::Sprite::create("game/coin.png");
    coin->setPosition(kCoinX, pause.height / 2);
    clock->addChild(coin);
    m_coinLabel = addIconNumber(coin, m_coinCount, kLabelYOfClock * clockSize.height);

    eng::Sprite* key = eng::Sprite::create("game/key.png");
    key->setPosition(kKeyX, pause.height / 2);
    clock->addChild(key);
    // The key count comes straight from the saved values, unlike the coins and the time, which the
    // layer keeps in fields.
    m_keyLabel = addIconNumber(key, saved::number(savedKeys::key), kKeyLabelYOfClock * clockSize.height);

    // A boss fight says BOSS and the boss's number, a level LEVEL and its own.
    eng::Sprite* badge = eng::Sprite::create(global->m_gameMode == gameModeBoss ? kBossBadge : kLevelBadge);
    // Up and left are positive and negative in the button's space: for a 60 by 60 button the badge
    // is centred at (-15, -30), below its lower left corner.
    badge->setPosition(-pause.width / 4, -pause.height / 2);
    m_pauseButton->addChild(badge);
    const int levelNumber = shownLevelNumber(global->m_gameMode, chooseLevel(global->m_gameMode).levelNumber);
    const eng::Size badgeSize = badge->contentSize();
    addNumberLabel(badge, levelNumber, kLevelFont, [&](eng::Size) {
        return eng::Vec2(kLevelBadgeX * badgeSize.width, kLevelBadgeY * badgeSize.height);
    });

    const int man = m_hero ? m_hero->m_selectedMan : 1;
    // Men count from 1 and the table from 0, so man 3 takes entry 2; a number outside 1 to 3 takes
    // the first portrait instead of reading past the table.
    m_portrait = eng::Sprite::create(kPortraits[(man >= 1 && man <= 3 ? man : 1) - 1]);
    const eng::Size face = m_portrait->contentSize();
    // For a face 100 by 80 in a safe area from x 0 up to y 640 this gives (55, 550).
    m_portrait->setPosition(safe.minX() + kPortraitXFraction * face.width, safe.maxY() - face.height / 2 - kPortraitTopGap);
    addChild(m_portrait, kPortraitZ);
}

// The items are kept in fields because every resize measures their sizes again. Until they exist,
// onVisibleSizeChanged leaves the zones alone.
void CCGameLayer::initRect() {
    // Buttons made only to measure the touch zones.
    m_leftItem = eng::MenuItemImage::create("leftright.png", "leftright.png");
    m_rightItem = eng::MenuItemImage::create("leftright.png", "leftright.png");
    m_jumpItem = eng::MenuItemImage::create("walk_Jump_p.png", "walk_Jump.png");
    m_fireItem = eng::MenuItemImage::create("walk_Shoot_p.png", "walk_Shoot.png");
    measureTouchZones(eng::Director::instance().safeArea());
}

// The zones are in screen units and are compared with touch locations directly, so scrolling does
// not touch them; only a new width does. Both arrows are measured by the left item, and the items
// from initRect must exist.
void CCGameLayer::measureTouchZones(const eng::Rect& safeArea) {
    const ControlZones zones = ControlZones::compute(safeArea, m_leftItem->contentSize(),
                                                     m_jumpItem->contentSize(), m_fireItem->contentSize());
    m_leftRect = zones.zone(Control::left);
    m_rightRect = zones.zone(Control::right);
    m_jumpRect = zones.zone(Control::jump);
    m_fireRect = zones.zone(Control::fire);
}

// Stores the home positions only. Pictures already on the screen move at the next
// setSceneScrollPosition.
void CCGameLayer::placeControls(const eng::Rect& safeArea) {
    m_leftPicturePos = ControlZones::leftHome(safeArea);
    m_jumpPos = ControlZones::jumpHome(safeArea);
    m_firePos = ControlZones::fireHome(safeArea);
}

void CCGameLayer::onVisibleSizeChanged(eng::Size visibleSize) {
    // The layout follows the window's width: the controls on the right keep
    // their distance from its right edge, and so do their touch zones. A
    // cut-out keeps its own width at either end.
    const eng::Director& director = eng::Director::instance();
    // With a visible width of 1000 and a safe area from 40 to 960 the right cut-out is 40; a new
    // width of 1200 then gives a safe area 1120 wide, ending at 1160.
    const eng::Rect now = director.safeArea();
    const float rightCutout = director.visibleSize().width - now.maxX();
    const eng::Rect safeArea(now.minX(), now.minY(), visibleSize.width - now.minX() - rightCutout, now.size.height);
    placeControls(safeArea);
    if (m_leftItem) measureTouchZones(safeArea);
    // The pictures must exist before scrolling places them. In a boss arena the view stays where
    // the pan ended, so it is not scrolled to the hero again.
    if (m_jumpPicture && !m_cameraLocked) setSceneScrollPosition();
}

eng::Vec2 CCGameLayer::pauseButtonScreenPosition() const {
    // Adding the layer's position undoes the scrolling: a button at x 1391 in a layer at -300 is
    // at 1091 on the screen. Before the button exists the result is the zero point.
    return m_pauseButton ? m_pauseButton->position() + position() : eng::Vec2();
}

void CCGameLayer::showCoinCount() {
    // The label is null when its font was missing; the count itself goes on.
    if (m_coinLabel) m_coinLabel->setString(std::to_string(m_coinCount));
}

// --- touches -------------------------------------------------------------------------------

// Every finger counts: a control is held while any finger down lies in its
// zone, so a thumb moving on "jump" never lets go of "right", and a finger
// sliding from one arrow onto the other turns the hero.

bool CCGameLayer::anyFingerIn(const eng::Rect& zone) const {
    for (const auto& [id, point] : m_fingersDown)
        if (zone.containsPoint(point)) return true;
    return false;
}

void CCGameLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    // Recorded before the active check, just as lifted fingers are erased before it, so the table
    // of fingers stays true while the level is inactive.
    for (eng::Touch* touch : touches) m_fingersDown[touch->id()] = touch->location();
    if (!m_isActive) return;
    for (eng::Touch* touch : touches) pressZonesAt(touch->location());
}

// The zones are tested one by one, so a point in two overlapping zones presses both. The face set
// here, 0 for left and 1 for right, also decides which side collistionH probes.
void CCGameLayer::pressZonesAt(eng::Vec2 p) {
    if (m_leftRect.containsPoint(p)) {
        m_hero->flipLeft();
        m_leftHeld = true;
        m_hero->m_face = 0;
        heroWalk();
    }
    if (m_rightRect.containsPoint(p)) {
        m_hero->flipRight();
        m_rightHeld = true;
        m_hero->m_face = 1;
        heroWalk();
    }
    if (m_jumpRect.containsPoint(p)) {
        m_jumpHeld = true;
        // A new press releases the latch, which lets updateControl make one more jump if any are
        // left, even in the air.
        m_jumpLatched = false;
    }
    if (m_fireRect.containsPoint(p)) m_fireHeld = true;
}

// Stops the hero at once, even if the other arrow is still held; updateControl then gives it speed
// again when it next runs.
void CCGameLayer::releaseLeft() {
    m_leftHeld = false;
    m_movingLeft = false;
    m_velocityX = 0;
    m_walkAccel = 0;
    m_hero->setHeroState(dirStandLeft, CCGlobal::getGlobalInstance()->getCurrentHeroType(), 0);
    m_leftPicture->setSpriteFrame(m_leftNormal);
}

void CCGameLayer::releaseRight() {
    m_rightHeld = false;
    m_movingRight = false;
    m_velocityX = 0;
    m_walkAccel = 0;
    m_hero->setHeroState(dirStandRight, CCGlobal::getGlobalInstance()->getCurrentHeroType(), 0);
    m_rightPicture->setSpriteFrame(m_rightNormal);
}

// Letting go does not cut the jump short: the vertical speed is left as it is.
void CCGameLayer::releaseJump() {
    m_jumpHeld = false;
    m_jumpLatched = true;
    m_jumpPicture->setSpriteFrame(m_jumpNormal);
}

// A shot already timed by updateControl still goes off.
void CCGameLayer::releaseFire() {
    m_fireHeld = false;
    m_firePicture->setSpriteFrame(m_fireNormal);
}

void CCGameLayer::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    for (eng::Touch* touch : touches) m_fingersDown[touch->id()] = touch->location();
    if (!m_isActive) return;
    // Releases come before presses, so a finger sliding from one arrow to the other clears the
    // first walk before the second one starts and is not undone by it.
    if (m_leftHeld && !anyFingerIn(m_leftRect)) releaseLeft();
    if (m_rightHeld && !anyFingerIn(m_rightRect)) releaseRight();
    if (m_jumpHeld && !anyFingerIn(m_jumpRect)) releaseJump();
    if (m_fireHeld && !anyFingerIn(m_fireRect)) releaseFire();
    // A finger slid onto a walk arrow: it walks that way, as a new press would.
    for (eng::Touch* touch : touches) {
        const eng::Vec2 p = touch->location();
        // Asking for an arrow not yet held keeps each small move within a zone from restarting the
        // walk. Sliding onto jump or fire alone presses nothing; those need a new touch.
        const bool left = !m_leftHeld && m_leftRect.containsPoint(p);
        const bool right = !m_rightHeld && m_rightRect.containsPoint(p);
        if (left || right) pressZonesAt(p);
    }
}

void CCGameLayer::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    // The lifted fingers go first, so anyFingerIn below sees only those still down.
    for (eng::Touch* touch : touches) m_fingersDown.erase(touch->id());
    if (!m_isActive) return;
    for (eng::Touch* touch : touches) {
        const eng::Vec2 p = touch->location();
        // A control stays held while another finger is still on it.
        if (m_leftRect.containsPoint(p) && !anyFingerIn(m_leftRect)) {
            releaseLeft();
            breathHero();
        }
        if (m_rightRect.containsPoint(p) && !anyFingerIn(m_rightRect)) {
            releaseRight();
            breathHero();
        }
        if (m_jumpRect.containsPoint(p) && !anyFingerIn(m_jumpRect)) {
            releaseJump();
            // On the ground the walk's build-up starts over; in the air it is kept, so letting go
            // of jump does not slow the flight.
            if (!m_inAir) m_walkAccel = 0;
        }
        if (m_fireRect.containsPoint(p) && !anyFingerIn(m_fireRect)) releaseFire();
    }
}

void CCGameLayer::showKeyHints() {
    eng::Sprite* const pictures[kControlCount] = {m_leftPicture, m_rightPicture, m_jumpPicture, m_firePicture};
    for (int c = 0; c < kControlCount; ++c) {
        eng::LabelBMFont* hint = m_keyHints[c];
        if (!hint || !pictures[c]) continue;
        // The text is set before the width is read, since the scale depends on the new text.
        hint->setString(settings::shownFirstKey(controlName(Control(c))));
        const float width = pictures[c]->contentSize().width;
        // Shrinks a wide hint to the picture and never enlarges one: 164 over an 82 wide picture
        // gives 0.5, while 40 stays at 1. The inner maximum avoids dividing by zero for an empty
        // text.
        hint->setScale(std::min(1.0f, width / std::max(1.0f, hint->contentSize().width)));
    }
}

// Clears the holds and the pressed looks only; speeds, walking flags and m_fingersDown stay. A
// finger still down can take up an arrow again by moving, but jump and fire need a new touch.
void CCGameLayer::allKeyUp() {
    m_leftHeld = m_rightHeld = m_jumpHeld = m_fireHeld = false;
    m_leftPicture->setSpriteFrame(m_leftNormal);
    m_rightPicture->setSpriteFrame(m_rightNormal);
    m_jumpPicture->setSpriteFrame(m_jumpNormal);
    m_firePicture->setSpriteFrame(m_fireNormal);
}

// The key goes through the settings, so the answer follows whatever is bound to Back; without an
// event the pad button is passed as -1.
void CCGameLayer::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    // Over the revive offer Back declines it (its own focus answers).
    if (settings::actionOf(key, event ? event->padButton() : -1) == "back" && !m_reliveBox)
        ExitLayer::openOverRunningScene();
}

void CCGameLayer::heroWalk() { m_hero->playAction(m_hero->walkAnimation(), true); }

void CCGameLayer::breathHero() { m_hero->playAction(m_hero->idleAnimation(), true); }
