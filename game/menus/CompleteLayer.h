// CompleteLayer: the level-complete screen, over a greyed snapshot of the
// passed adventure or boss level. Offers the next level (adventure, not
// after the last one), a replay and the mode select.
#pragma once

#include "game/menus/ResultScreen.h"

namespace eng {
class MenuItem;
}  // namespace eng

class CompleteLayer : public ResultScreen {
public:
    static constexpr const char* kClassName = "CompleteLayer";
    static constexpr const char* kBoxPicture = "game/winbox.png";
    static constexpr const char* kNextPicture = "game/next1.png";

    // The level's number and mode (1 adventure, 3 boss) are set before the
    // buttons are laid out.
    static eng::Scene* scene(eng::RenderTexture* snapshot, bool flipped, int level, int mode);
    static CompleteLayer* create();
    // Starts decoding the card's pictures on the loader thread (a level does
    // it as it starts, long before the card shows).
    static void prefetchPictures();
    bool init() override;
    void initvar() override;

    void menuNextCallback(eng::MenuItem* sender);
    void menuMoreCallback(eng::MenuItem* sender);
    void menuMenuCallback(eng::MenuItem* sender);
    void toAndroidMessage(float dt) override;

protected:
    CompleteLayer() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);
};
