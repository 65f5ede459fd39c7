// bossMode: the boss page of the mode select: five boss pictures side by
// side, one per window-wide page, dragged sideways with the finger; tapping
// an open boss starts its fight. Boss 1 opens once adventure level 7 is open.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuFocus.h"
#include "game/app/SavedKeys.h"

namespace eng {
class Touch;
}
class CCustomSprite;

class bossMode : public eng::Layer {
public:
    static constexpr int kBossCount = savedKeys::kBossLevels;

    static bossMode* create(float menuWidth);
    // The pictures of the boss page as the saved progress shows it.
    static std::vector<std::string> pictures();
    bool init(float menuWidth);

    void initBoss(float menuWidth);
    // Turns by one page: a swipe to the left (dx < 0) shows the next boss.
    void adjustView(float dx);
    void addFocusTargets(std::vector<eng::MenuFocus::Target>& out);
    void onVisibleSizeChanged(eng::Size visibleSize) override;

    eng::Vec2 m_touchBegin;
    float m_touchBeginX = 0;
    int m_bossPage = 1;

protected:
    bossMode() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    // Where the layer rests for the page shown, and where boss i stands on it.
    float restingX() const;
    eng::Vec2 bossPosition(int i) const;
    void slideTo(float x);

    std::vector<CCustomSprite*> m_bosses;  // children, boss 1 first
    float m_menuWidth = 0;
};
