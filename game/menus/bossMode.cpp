/*
 * Lays the boss buttons out in a row, one window width apart, and moves the whole layer sideways
 * to show one page at a time. m_bossPage decides where the layer rests. A drag shifts the layer
 * with the finger, and its release either turns the page through adjustView() or slides back to
 * restingX(). Arrow keys take the same adjustView() path, which also saves the page.
 */
#include "game/menus/bossMode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/SavedValues.h"
#include "game/menus/CCustomSprite.h"
#include "game/menus/MenuParts.h"

namespace {

// Adventure level 7 open opens boss 1.
constexpr int kLevelOpeningBossOne = 7;
constexpr float kBossY = 0.55f;          // of the window height
constexpr float kPageSwipe = 100;        // design units: longer drags turn the page
constexpr float kSlideSeconds = 0.2f;
// Lets a slide be stopped by itself, without touching other actions on the layer.
constexpr int kSlideActionTag = 1;

bool bossOpen(int boss) { return saved::yes(savedKeys::bossOpen, boss); }

// A locked boss 2 gives "levellayer/boss2_lock.png", an open one "levellayer/boss2.png".
std::string bossPicture(int boss, bool open) {
    return "levellayer/boss" + std::to_string(boss) + (open ? ".png" : "_lock.png");
}

}  // namespace

std::vector<std::string> bossMode::pictures() {
    std::vector<std::string> out;
    for (int i = 1; i <= kBossCount; ++i) out.push_back(bossPicture(i, bossOpen(i)));
    return out;
}

bossMode* bossMode::create(float menuWidth) { return eng::makeAutoreleased<bossMode>(menuWidth); }

bool bossMode::init(float menuWidth) {
    if (!eng::Layer::init()) return false;
    initBoss(menuWidth);
    return true;
}

void bossMode::initBoss(float menuWidth) {
    m_menuWidth = menuWidth;
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        m_touchBegin = touch->location();
        m_touchBeginX = position().x;
        // Otherwise a slide still running would pull the layer away from the finger.
        stopActionByTag(kSlideActionTag);
        return true;
    };
    touches->onTouchMoved = [this](eng::Touch* touch, eng::Event*) {
        setPositionX(m_touchBeginX + (touch->location().x - m_touchBegin.x));
    };
    touches->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
        const float dx = touch->location().x - m_touchBegin.x;
        if (std::fabs(dx) > kPageSwipe) adjustView(dx);
        else slideTo(restingX());
    };
    touches->onTouchCancelled = [this](eng::Touch*, eng::Event*) { slideTo(restingX()); };
    eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    // Must come before the loop, where bossOpen() picks each button's picture and lock.
    if (saved::yes(savedKeys::levelOpen, kLevelOpeningBossOne)) saved::setText(savedKeys::bossOpen, 1, "yes");
    m_bossPage = saved::number(savedKeys::bossPage);
    for (int i = 1; i <= kBossCount; ++i) {
        const bool open = bossOpen(i);
        CCustomSprite* button = CCustomSprite::create(i, !open, bossPicture(i, open).c_str());
        if (!button) continue;
        button->setPosition(bossPosition(i));
        addChild(button);
        button->setName("boss" + std::to_string(i));
        m_bosses.push_back(button);
    }
    setPositionX(restingX());
}

// Page 3 in a window 960 wide rests at (1 - 3) x 960 = -1920.
float bossMode::restingX() const { return float(1 - m_bossPage) * menus::windowSize().width; }

// Boss 3, with a width of 960 and a menu width of 160, stands at 400 + 1920 = 2320; the layer's
// -1920 on page 3 brings it to 400, the middle of the room beside the menu.
eng::Vec2 bossMode::bossPosition(int i) const {
    const eng::Size w = menus::windowSize();
    return {(w.width - m_menuWidth) / 2 + float(i - 1) * w.width, kBossY * w.height};
}

// Replaces any earlier slide, so that two moves never compete for the layer's position.
void bossMode::slideTo(float x) {
    stopActionByTag(kSlideActionTag);
    eng::Action* slide = eng::MoveTo::create(kSlideSeconds, {x, position().y});
    slide->setTag(kSlideActionTag);
    runAction(slide);
}

void bossMode::adjustView(float dx) {
    // Unlike the world carousel this does not wrap: on page 1 a swipe to the right keeps page 1,
    // and the slide undoes the drag.
    m_bossPage = std::clamp(m_bossPage + (dx < 0 ? 1 : -1), 1, kBossCount);
    slideTo(restingX());
    saved::setNumber(savedKeys::bossPage, m_bossPage);
}

void bossMode::addFocusTargets(std::vector<eng::MenuFocus::Target>& out) {
    if (m_bosses.empty()) return;
    // Buttons that could not be created are not in the list, so the page is held to its length to
    // keep the index valid.
    CCustomSprite* shown = m_bosses[std::size_t(std::min<int>(m_bossPage, int(m_bosses.size())) - 1)];
    out.push_back({shown, [shown] { shown->press(); }, [this](eng::MenuFocus::Direction d) {
                       if (d != eng::MenuFocus::Direction::Left && d != eng::MenuFocus::Direction::Right) return false;
                       adjustView(d == eng::MenuFocus::Direction::Right ? -1.0f : 1.0f);
                       return true;
                   }});
}

void bossMode::onVisibleSizeChanged(eng::Size) {
    for (std::size_t i = 0; i < m_bosses.size(); ++i) m_bosses[i]->setPosition(bossPosition(int(i) + 1));
    // A slide under way aims at a resting place worked out from the old width.
    stopActionByTag(kSlideActionTag);
    setPositionX(restingX());
}
