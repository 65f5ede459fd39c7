// FailLayer: the level-failed screen, over a greyed snapshot of the lost
// adventure or boss level, or of the challenge level that lost the run.
// Offers a retry, skipping ahead to the next adventure level (opening it
// with a key when it is locked) and the mode select.
#pragma once

#include "game/menus/ResultScreen.h"

namespace eng {
class MenuItem;
}  // namespace eng

class FailLayer : public ResultScreen {
public:
    static constexpr const char* kClassName = "FailLayer";
    // The lock mark among the skip-ahead button's children.
    static constexpr int kLockTag = 102;

    // The level's number and mode (1 adventure, 2 challenge, 3 boss) are set
    // before the buttons are laid out.
    static eng::Scene* scene(eng::RenderTexture* snapshot, bool flipped, int level, int mode);
    static FailLayer* create();
    bool init() override;
    void initvar() override;

    void menuRetryCallback(eng::MenuItem* sender);
    void menuMoreCallback(eng::MenuItem* sender);
    void menuMenuCallback(eng::MenuItem* sender);
    void toAndroidMessage(float dt) override;
    // The next level is open: skip ahead plays it, without the lock mark.
    void replaceIamge();

    bool m_isNextOpen = false;

protected:
    FailLayer() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);
};
