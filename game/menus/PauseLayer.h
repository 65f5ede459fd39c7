// PauseLayer: the pause screen over a greyed snapshot of the paused level.
// Offers continue (back to the level as it stood), restart, the mode select,
// rating the game and the settings; a keyboard or controller player also sees
// the keys the controls are bound to.
#pragma once

#include "game/menus/OverlayScreen.h"

namespace eng {
class MenuItem;
class Node;
class RenderTexture;
class Scene;
}  // namespace eng

class PauseLayer : public OverlayScreen {
public:
    static constexpr const char* kClassName = "PauseLayer";

    // `number` is not used.
    static eng::Scene* scene(eng::RenderTexture* snapshot, bool flipped, int number);
    static PauseLayer* create();
    bool init() override;

    void menuContinueCallback(eng::MenuItem* sender);
    void menuMoreCallback(eng::MenuItem* sender);
    void menuMenuCallback(eng::MenuItem* sender);
    void menuRateCallback(eng::MenuItem* sender);

protected:
    PauseLayer() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    void addKeyHints(eng::Node* box);

    bool m_leaving = false;   // a button already leads on
};
