// challengeMode: the challenge page of the mode select: one big panel
// showing the run's lives and length; tapping it starts (or continues) the
// challenge run, spending one ordinary life.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuFocus.h"

namespace eng {
class MenuItem;
class MenuItemImage;
}  // namespace eng

class challengeMode : public eng::Layer {
public:
    // The panel stands in the middle of the room left of the mode-button column, `menuWidth` wide.
    static challengeMode* create(float menuWidth);
    // The pictures of the challenge page.
    static std::vector<std::string> pictures();
    bool init(float menuWidth);

    void initChallenge();
    void goChallenge(eng::MenuItem* sender);
    void addFocusTargets(std::vector<eng::MenuFocus::Target>& out);
    void onVisibleSizeChanged(eng::Size visibleSize) override;

protected:
    challengeMode() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    eng::MenuItemImage* m_panel = nullptr;
    float m_menuWidth = 0;
};
