/*
 * Shows four world buttons on a carousel, or the level grid of the world in front: openWorld()
 * hides the worlds and fills the grid, removeChildWorld() empties it. m_stayStyle, the number of
 * the world in front, decides layout, taps and grid alike; init() reads it from the saved values
 * and adjustView() writes it back. A touch runs from onTouchBegan() to onTouchEnded(), which
 * either turns the carousel through adjustView() and action() or activates the front button. While
 * a turn runs m_isReady is false, and swipes and arrow keys turn nothing until the delayed
 * resetVar() sets it again.
 */
#include "game/menus/adventureMode.h"

#include <cmath>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/app/SavedValues.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/CCustomSprite.h"
#include "game/menus/MenuParts.h"

namespace {

struct WorldPictures { const char* normal; const char* pressed; };
// Entry k belongs to world k + 1, the same order as the callbacks in init(), so the two lists must
// change together.
constexpr WorldPictures kWorldPictures[adventureMode::kWorldCount] = {
    {"levellayer/world1_1.png", "levellayer/world1_2.png"},
    {"levellayer/world2_1.png", "levellayer/world2_2.png"},
    {"levellayer/world3_1.png", "levellayer/world3_2.png"},
    {"levellayer/world4_1.png", "levellayer/world4_2.png"},
};
// The worlds carry tags 101 to 104, clear of the level buttons' 201 to 208, so removeChildWorld()
// can empty the grid by tag and leave the worlds alone.
constexpr int kFirstWorldTag = 101;

// The carousel's places and what a world gets there. x is a fraction of the
// room left of the mode buttons, so the side worlds never slide under them;
// y is a fraction of the window height.
struct Place { float x, y, scale; int z; eng::Color3 colour; };
constexpr eng::Color3 kLit{255, 255, 255}, kDim{60, 60, 60};
// Indexed by the result of placeOf(). Only the front has scale 1, and runActionItem() recognises
// the arriving world by exactly that; a second place with scale 1 would squash and wobble too.
constexpr Place kPlaces[adventureMode::kWorldCount] = {
    {0.5f, 0.5f, 1.0f, 4, kLit},  // front
    {0.8f, 0.5f, 0.5f, 3, kDim},  // right
    {0.5f, 0.5f, 0.2f, 1, kDim},  // back, behind the front
    {0.2f, 0.5f, 0.5f, 3, kDim},  // left
};
constexpr float kTurnSeconds = 0.3f;
constexpr float kSwipeThreshold = 7;  // design units; shorter slides are taps
// The world coming to the front squashes, then settles in three wobbles.
constexpr float kArrivalSquashX = 0.9f, kArrivalSquashY = 1.1f;
struct Wobble { float delay, seconds, sx1, sy1, sx2, sy2; };
// The delays all count from the start of the turn, so each must be the end of the wobble before:
// 0.3 + 2 x 0.1 = 0.5, then 0.5 + 2 x 0.09 = 0.68, and the last ends at 0.82 in normal size. The
// first delay equals kTurnSeconds, when the squash is complete.
constexpr Wobble kWobbles[] = {
    {0.3f, 0.1f, 1.06f, 0.94f, 0.94f, 1.06f},
    {0.5f, 0.09f, 1.03f, 0.97f, 0.97f, 1.03f},
    {0.68f, 0.07f, 1.0f, 1.0f, 1.0f, 1.0f},
};

// The grid: rows 1.5 button heights apart, the first below 0.95 of the height.
constexpr float kGridTop = 0.95f;
constexpr float kRowStep = 1.5f;
constexpr int kButtonsPerRow = 4;
constexpr int kLevelLabelZ = 1;
// A passed level's mark on its button's upper right, as fractions of the button's size.
constexpr const char* kPassedMark = "levellayer/passed.png";
constexpr float kPassedMarkX = 0.86f, kPassedMarkY = 0.86f;
constexpr int kSandWorld = 2;
constexpr float kSandLabelX = 0.3f, kSandLabelY = 0.4f;  // the sand button's number sits off centre

}  // namespace

std::vector<std::string> adventureMode::pictures() {
    std::vector<std::string> out;
    for (const WorldPictures& world : kWorldPictures) out.insert(out.end(), {world.normal, world.pressed});
    return out;
}

adventureMode* adventureMode::create(float menuWidth) { return eng::makeAutoreleased<adventureMode>(menuWidth); }

// A C++ remainder takes the sign of its left side, hence the added kWorldCount: world 1 with world
// 4 in front gives -3 % 4 = -3, then (-3 + 4) % 4 = 1, the right.
int adventureMode::placeOf(int world, int front) { return ((world - front) % kWorldCount + kWorldCount) % kWorldCount; }

bool adventureMode::init(float menuWidth) {
    if (!eng::Layer::init()) return false;
    m_menuWidth = menuWidth;

    const eng::MenuItem::Callback go[kWorldCount] = {
        [this](eng::MenuItem* s) { goTreeWorld(s); }, [this](eng::MenuItem* s) { goSandWorld(s); },
        [this](eng::MenuItem* s) { goWaterWorld(s); }, [this](eng::MenuItem* s) { goFireWorld(s); }};
    for (int k = 0; k < kWorldCount; ++k) {
        // The page hears the touches itself (taps and swipes alike), so the
        // buttons stand on it without menus of their own.
        auto* item = eng::MenuItemImage::create(kWorldPictures[k].normal, kWorldPictures[k].pressed, go[k]);
        item->setName("world" + std::to_string(k + 1));
        // A first place, as if world 1 stood in front; setStayStyle() below lays the buttons out
        // for the saved world.
        item->setPosition(placePosition(placeOf(k + 1, 1)));
        addChild(item, 0, kFirstWorldTag + k);
        m_worldItems[std::size_t(k)] = item;
    }
    m_stayStyle = saved::number(savedKeys::worldPage);
    setStayStyle(m_stayStyle);

    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return onTouchBegan(t); };
    touches->onTouchMoved = [this](eng::Touch* t, eng::Event*) { onTouchMoved(t); };
    touches->onTouchEnded = [this](eng::Touch* t, eng::Event*) { onTouchEnded(t); };
    touches->onTouchCancelled = [this](eng::Touch*, eng::Event*) { frontItem()->unselected(); };
    eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

// Only x leaves out the unsafe margins and the mode buttons; y uses the full window height. With a
// safe area 960 wide from x = 0 and a menu width of 160, the front stands at 0.5 x 800 = 400 and
// the right world at 640.
eng::Vec2 adventureMode::placePosition(int place) const {
    const eng::Size w = menus::windowSize();
    const eng::Rect safe = menus::safeArea();
    return {safe.minX() + kPlaces[place].x * (safe.size.width - m_menuWidth), kPlaces[place].y * w.height};
}

// --- touches ------------------------------------------------------------------------

bool adventureMode::onTouchBegan(eng::Touch* touch) {
    m_touchBegin = touch->location();
    eng::MenuItemImage* front = frontItem();
    if (!m_isWorldOpen && front->isVisible() && front->rect().containsPoint(convertToNodeSpace(m_touchBegin)))
        front->selected();
    // Claimed even when the front button was not hit, since a swipe may begin anywhere.
    return true;
}

// Sliding back does not select the button again, so a touch that once strayed more than 7 units
// sideways can no longer open the world.
void adventureMode::onTouchMoved(eng::Touch* touch) {
    eng::MenuItemImage* front = frontItem();
    if (!front->isSelected()) return;
    const float dx = touch->location().x - m_touchBegin.x;
    if (std::fabs(dx) > kSwipeThreshold) front->unselected();
}

void adventureMode::onTouchEnded(eng::Touch* touch) {
    const float dx = touch->location().x - m_touchBegin.x;
    eng::MenuItemImage* front = frontItem();
    // Must be read before unselected() clears it: the selected state is the only record that the
    // touch began on the button and did not stray.
    const bool tapped = front->isSelected();
    front->unselected();
    if (std::fabs(dx) > kSwipeThreshold) {
        // A swipe during a turn or over an open grid is dropped, not queued.
        if (m_isReady && !m_isWorldOpen) {
            adjustView(dx);
            m_isReady = false;
        }
        return;
    }
    // Vertical movement is not held against the threshold, so testing the end point is what
    // rejects a touch that slid off the button upwards or downwards.
    if (tapped && front->rect().containsPoint(convertToNodeSpace(touch->location()))) front->activate();
}

// --- world buttons --------------------------------------------------------------------

void adventureMode::openWorld(int world) {
    // Only the world in front may open, because initClickWorld() builds the grid from m_stayStyle
    // and not from `world`.
    if (m_stayStyle != world) return;
    m_isWorldOpen = true;
    setIsEnableWorld(false);
    initClickWorld();
    // The world's levels share its background, the largest picture of a level's start.
    eng::TextureCache::instance().prefetch({CCGameLayer::backgroundPicture(world)});
}

void adventureMode::goTreeWorld(eng::MenuItem*) { openWorld(1); }
void adventureMode::goSandWorld(eng::MenuItem*) { openWorld(2); }
void adventureMode::goWaterWorld(eng::MenuItem*) { openWorld(3); }
void adventureMode::goFireWorld(eng::MenuItem*) { openWorld(4); }

// Hiding matters for touches as well: onTouchBegan() selects the front button only while it is
// visible.
void adventureMode::setIsEnableWorld(bool enabled) {
    for (eng::MenuItemImage* item : m_worldItems) {
        item->setVisible(enabled);
        item->setEnabled(enabled);
    }
}

// --- the grid ----------------------------------------------------------------------------

eng::Vec2 adventureMode::gridPosition(int i, eng::Size size) const {
    const eng::Size w = menus::windowSize();
    const eng::Rect safe = menus::safeArea();
    const float room = safe.size.width - m_menuWidth;
    // Four buttons leave five equal gaps, counting both edges. In a room of 800 with buttons 100
    // wide the gap is (800 - 400) / 5 = 80, and the columns centre on 130, 310, 490 and 670.
    const float gap = (room - kButtonsPerRow * size.width) / (kButtonsPerRow + 1);
    const int column = (i - 1) % kButtonsPerRow, row = (i - 1) / kButtonsPerRow;
    // Whole units, as the buttons have always been placed.
    float x = std::trunc(std::trunc(gap) + 0.5f * size.width);
    for (int c = 0; c < column; ++c) x = std::trunc(x + size.width + gap);
    float y = std::trunc(kGridTop * w.height);
    // Runs once even for row 0, so the first row already hangs one step below the top. From a top
    // of 608 with buttons 100 high, the rows stand at 458 and 308.
    for (int r = 0; r <= row; ++r) y = std::trunc(y - kRowStep * size.height);
    return {safe.minX() + x, y};
}

void adventureMode::initClickWorld() {
    const int s = m_stayStyle;
    for (int i = 1; i <= kLevelsPerWorld; ++i) {
        // Saved values count levels through all worlds, while tags, places and the printed number
        // use i: the third level of world 2 is n = 8 + 3 = 11 but shows 3.
        const int n = (s - 1) * kLevelsPerWorld + i;
        const bool open = saved::yes(savedKeys::levelOpen, n);
        const std::string picture = "levellayer/style" + std::to_string(s) + (open ? "_1.png" : "_2.png");
        CCustomSprite* button = CCustomSprite::create(0, n, picture.c_str());
        if (!button) continue;
        button->setName("level" + std::to_string(n));
        const eng::Size size = button->contentSize();
        button->setPosition(gridPosition(i, size));
        addChild(button, 0, kFirstLevelTag + i - 1);
        if (!open) continue;  // a locked level shows its locked picture and no number
        if (saved::yes(savedKeys::levelPassed, n)) {
            eng::Sprite* mark = eng::Sprite::create(kPassedMark);
            mark->setPosition(kPassedMarkX * size.width, kPassedMarkY * size.height);
            // One above the number's z-order, so the mark is drawn over it where they meet.
            button->addChild(mark, kLevelLabelZ + 1);
        }
        const eng::Vec2 at = s == kSandWorld ? eng::Vec2(kSandLabelX * size.width, kSandLabelY * size.height)
                                             : eng::Vec2(0.5f * size.width, 0.5f * size.height);
        menus::addLabel(button, std::to_string(i), "fonts/adventurefont" + std::to_string(s) + ".fnt", at,
                        kLevelLabelZ);
    }
}

// The worlds stay hidden after this; setIsEnableWorld(true) is what brings them back.
void adventureMode::removeChildWorld() {
    m_isReady = true;
    m_isWorldOpen = false;
    for (int tag = kFirstLevelTag; tag < kFirstLevelTag + kLevelsPerWorld; ++tag) removeChildByTag(tag, true);
}

// --- the carousel -------------------------------------------------------------------------

void adventureMode::setStayStyle(int s) {
    if (s < 1 || s > kWorldCount) return;
    for (int k = 1; k <= kWorldCount; ++k) {
        eng::MenuItemImage* item = m_worldItems[std::size_t(k - 1)];
        const int place = placeOf(k, s);
        // Comes before the new values, or a move or scaling still under way would overwrite them
        // on a later frame. It also drops the pending resetVar(), so a caller that cuts a turn
        // short must set m_isReady itself.
        item->stopAllActions();
        item->setScale(kPlaces[place].scale);
        item->setPosition(placePosition(place));
        reorderChild(item, kPlaces[place].z);
        item->setColor(kPlaces[place].colour);
    }
}

void adventureMode::action(int s) {
    if (s < 1 || s > kWorldCount) return;
    for (int k = 1; k <= kWorldCount; ++k) {
        eng::MenuItemImage* item = m_worldItems[std::size_t(k - 1)];
        const int place = placeOf(k, s);
        // One end callback per turn, carried by the fire world.
        runActionItem(item, placePosition(place), kPlaces[place].scale, kTurnSeconds, k != kWorldCount);
        // Drawing order and colour change at the start of the turn, while position and scale
        // glide.
        reorderChild(item, kPlaces[place].z);
        item->setColor(kPlaces[place].colour);
    }
}

void adventureMode::adjustView(float dx) {
    // Both ways wrap round: forward from 4 gives 4 % 4 + 1 = 1, backward from 1 gives (1 + 4 - 2)
    // % 4 + 1 = 4.
    if (dx < 0) m_stayStyle = m_stayStyle % kWorldCount + 1;
    else m_stayStyle = (m_stayStyle + kWorldCount - 2) % kWorldCount + 1;
    action(m_stayStyle);
    saved::setNumber(savedKeys::worldPage, m_stayStyle);
}

void adventureMode::runActionItem(eng::Node* button, eng::Vec2 target, float scale, float duration,
                                  bool noCallback) {
    eng::FiniteTimeAction* move = eng::EaseSineOut::create(eng::MoveTo::create(duration, target));
    eng::FiniteTimeAction* resize = nullptr;
    // The arriving world scales to the squash instead of its final size; the last wobble brings it
    // to scale 1.
    if (scale != 1.0f) {
        resize = eng::ScaleTo::create(duration, scale);
    } else {
        resize = eng::ScaleTo::create(duration, kArrivalSquashX, kArrivalSquashY);
        jellyAction(button);
    }
    button->runAction(eng::Spawn::create(move, resize));
    if (!noCallback)
        button->runAction(eng::Sequence::create(
            eng::DelayTime::create(duration), eng::CallFunc::create([this](eng::Node* n) { resetVar(n, nullptr); })));
}

void adventureMode::jellyAction(eng::Node* node) {
    for (const Wobble& w : kWobbles)
        node->runAction(eng::Sequence::create(eng::DelayTime::create(w.delay),
                                              eng::ScaleTo::create(w.seconds, w.sx1, w.sy1),
                                              eng::ScaleTo::create(w.seconds, w.sx2, w.sy2)));
}

void adventureMode::resetVar(eng::Node*, void*) {
    ENG_LOG_DEBUG("callbackND");
    // Set after 0.3 seconds although the front world wobbles until 0.82, so the next turn may
    // begin during the wobble.
    m_isReady = true;
    stopAllJellyAction();
}

// A world turned away while still wobbling has scalings left that would bring it back to full size
// at the side. The front world is spared so that its own wobble can finish.
void adventureMode::stopAllJellyAction() {
    for (int k = 1; k <= kWorldCount; ++k)
        if (k != m_stayStyle) m_worldItems[std::size_t(k - 1)]->stopAllActions();
}

// --- keys and window -----------------------------------------------------------------------

void adventureMode::addFocusTargets(std::vector<eng::MenuFocus::Target>& out) {
    if (m_isWorldOpen) {
        // Tags without a button, as when its creation failed, yield null and are skipped.
        for (int tag = kFirstLevelTag; tag < kFirstLevelTag + kLevelsPerWorld; ++tag)
            if (auto* button = dynamic_cast<CCustomSprite*>(getChildByTag(tag)))
                out.push_back({button, [button] { button->press(); }, {}});
        return;
    }
    eng::MenuItemImage* front = frontItem();
    eng::MenuFocus::Target target = eng::MenuFocus::Target::item(front);
    target.steer = [this](eng::MenuFocus::Direction d) {
        if (d != eng::MenuFocus::Direction::Left && d != eng::MenuFocus::Direction::Right) return false;
        // Right brings the world on the right to the front, as a swipe to the left does.
        if (m_isReady) {
            adjustView(d == eng::MenuFocus::Direction::Right ? -1.0f : 1.0f);
            m_isReady = false;
        }
        // Left and right count as used even during a turn, when they move nothing.
        return true;
    };
    out.push_back(target);
}

void adventureMode::onVisibleSizeChanged(eng::Size) {
    // A turn under way ends at once, in its final places.
    setStayStyle(m_stayStyle);
    // setStayStyle() stopped the action that would have called resetVar(); without this line the
    // carousel would refuse further turns.
    m_isReady = true;
    for (int i = 1; i <= kLevelsPerWorld; ++i)
        if (eng::Node* button = getChildByTag(kFirstLevelTag + i - 1))
            button->setPosition(gridPosition(i, button->contentSize()));
}
