#include "game/menus/bossMode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/LocalDataUtils.h"
#include "game/app/SavedText.h"
#include "game/menus/CCustomSprite.h"
#include "game/menus/MenuParts.h"

namespace {

constexpr const char* kBossPageKey = "BossPage";
constexpr float kBossY = 0.55f;          // of the window height
constexpr float kPageSwipe = 100;        // design units: longer drags turn the page
constexpr float kSlideSeconds = 0.2f;
constexpr int kSlideActionTag = 1;

bool bossOpen(int boss) { return menus::savedYes("BOSS" + std::to_string(boss)); }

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

    if (menus::savedYes("Level7")) LocalDataUtils::saveStringDataToSD("BOSS1", "yes");
    m_bossPage = menus::savedIntInRange(kBossPageKey, 1, 1, kBossCount);
    for (int i = 1; i <= kBossCount; ++i) {
        const bool open = bossOpen(i);
        CCustomSprite* button = CCustomSprite::create(i, !open, bossPicture(i, open).c_str());
        if (!button) continue;
        button->setPosition(bossPosition(i));
        addChild(button);
        m_bosses.push_back(button);
    }
    setPositionX(restingX());
}

float bossMode::restingX() const { return float(1 - m_bossPage) * menus::windowSize().width; }

eng::Vec2 bossMode::bossPosition(int i) const {
    const eng::Size w = menus::windowSize();
    return {(w.width - m_menuWidth) / 2 + float(i - 1) * w.width, kBossY * w.height};
}

void bossMode::slideTo(float x) {
    stopActionByTag(kSlideActionTag);
    eng::Action* slide = eng::MoveTo::create(kSlideSeconds, {x, position().y});
    slide->setTag(kSlideActionTag);
    runAction(slide);
}

void bossMode::adjustView(float dx) {
    m_bossPage = std::clamp(m_bossPage + (dx < 0 ? 1 : -1), 1, kBossCount);
    slideTo(restingX());
    saveInt(kBossPageKey, m_bossPage);
}

void bossMode::addFocusTargets(std::vector<eng::MenuFocus::Target>& out) {
    if (m_bosses.empty()) return;
    CCustomSprite* shown = m_bosses[std::size_t(std::min<int>(m_bossPage, int(m_bosses.size())) - 1)];
    out.push_back({shown, [shown] { shown->press(); }, [this](eng::MenuFocus::Direction d) {
                       if (d != eng::MenuFocus::Direction::Left && d != eng::MenuFocus::Direction::Right) return false;
                       adjustView(d == eng::MenuFocus::Direction::Right ? -1.0f : 1.0f);
                       return true;
                   }});
}

void bossMode::onVisibleSizeChanged(eng::Size) {
    for (std::size_t i = 0; i < m_bosses.size(); ++i) m_bosses[i]->setPosition(bossPosition(int(i) + 1));
    stopActionByTag(kSlideActionTag);
    setPositionX(restingX());
}
