// adventureMode: the adventure page of the mode select. The four worlds
// (tree, sand, water, fire) stand on a turning carousel; a horizontal swipe
// turns it by one world, and tapping the world in front opens its grid of
// eight level buttons. The world in front survives restarts ("STAYSTYLE").
//
// Places: with world s in front, world k stands in place (k - s) mod 4:
// front, right, back, left, each with its own scale, z-order and colour.
#pragma once

#include "game/app/LevelNumbers.h"
#include <array>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuFocus.h"
#include "game/app/SavedKeys.h"

namespace eng {
class MenuItem;
class MenuItemImage;
class Touch;
}  // namespace eng

class adventureMode : public eng::Layer {
public:
    static constexpr int kWorldCount = savedKeys::kWorlds;
    static constexpr int kLevelsPerWorld = ::kLevelsPerWorld;
    // Tags of the grid's level buttons: 201 ... 208.
    static constexpr int kFirstLevelTag = 201;

    // `menuWidth`: the width of the mode-button column; the grid fills the rest.
    static adventureMode* create(float menuWidth);
    // The pictures of the world carousel.
    static std::vector<std::string> pictures();
    bool init(float menuWidth);

    // The place (0 front, 1 right, 2 back, 3 left) of world `world` when
    // world `front` stands in front; both 1 to 4.
    static int placeOf(int world, int front);

    // --- world buttons -----------------------------------------------------------
    void goTreeWorld(eng::MenuItem* sender);
    void goSandWorld(eng::MenuItem* sender);
    void goWaterWorld(eng::MenuItem* sender);
    void goFireWorld(eng::MenuItem* sender);
    void setIsEnableWorld(bool enabled);

    // --- the grid -----------------------------------------------------------------
    void initClickWorld();
    void removeChildWorld();

    // --- the carousel ---------------------------------------------------------------
    // Lays the carousel out at once / animates it for world `s` (1 to 4) in front.
    void setStayStyle(int s);
    void action(int s);
    // Turns by one world: a swipe to the left (dx < 0) brings the next one.
    void adjustView(float dx);
    void runActionItem(eng::Node* button, eng::Vec2 target, float scale, float duration, bool noCallback);
    void jellyAction(eng::Node* node);
    void resetVar(eng::Node* node, void* data);
    void stopAllJellyAction();

    // Targets for the keyboard focus: the world in front (arrows turn the
    // carousel) or the grid's buttons.
    void addFocusTargets(std::vector<eng::MenuFocus::Target>& out);
    void onVisibleSizeChanged(eng::Size visibleSize) override;

    std::array<eng::MenuItemImage*, kWorldCount> m_worldItems{};
    int m_stayStyle = 1;
    bool m_isWorldOpen = false;
    bool m_isReady = true;
    float m_menuWidth = 0;
    eng::Vec2 m_touchBegin;

protected:
    adventureMode() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    // Where place 0 (front) to 3 (left) stands for the window size now.
    eng::Vec2 placePosition(int place) const;
    void openWorld(int world);
    // The grid button of level i (1 to 8) for a button of `size`.
    eng::Vec2 gridPosition(int i, eng::Size size) const;
    eng::MenuItemImage* frontItem() const { return m_worldItems[std::size_t(m_stayStyle - 1)]; }

    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);
};
