// CompleteLayer: the level-complete screen, over a greyed snapshot of the
// passed adventure or boss level. Offers the next level (adventure, not
// after the last one), a replay and the mode select.
#pragma once

#include "game/menus/OverlayScreen.h"

namespace eng {
class MenuItem;
class MenuItemImage;
class RenderTexture;
class Scene;
}  // namespace eng

class CompleteLayer : public OverlayScreen {
public:
    static constexpr const char* kClassName = "CompleteLayer";

    // The level's number and mode (1 adventure, 3 boss) are set before the
    // buttons are laid out.
    static eng::Scene* scene(eng::RenderTexture* snapshot, bool flipped, int level, int mode);
    static CompleteLayer* create();
    bool init() override;
    void initvar();

    void menuNextCallback(eng::MenuItem* sender);
    void menuMoreCallback(eng::MenuItem* sender);
    void menuMenuCallback(eng::MenuItem* sender);
    void toAndroidMessage(float dt);

    int m_level = 1;
    int m_mode = 1;
    eng::MenuItemImage* m_nextItem = nullptr;

protected:
    CompleteLayer() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    bool m_leaving = false;   // a button already leads on
};
