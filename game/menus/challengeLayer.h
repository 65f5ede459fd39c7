// challengeLayer: the interlude between the levels of a challenge run. It
// shows the run lives, the level about to be played and the run length for a
// few seconds, then starts that level by itself. After the run's last level
// is won it ends the run instead and returns to the mode select.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
}

class challengeLayer : public eng::Layer {
public:
    // `passed`: the previous challenge level was won (the run moves on).
    static challengeLayer* create(bool passed);
    bool init(bool passed);

    static constexpr const char* kClassName = "challengeLayer";

    void initChater(bool passed);
    void continueGameCallBack(eng::Node* node, void* data);
    void toAndroidMessage(float dt);
    void onVisibleSizeChanged(eng::Size visibleSize) override;

protected:
    challengeLayer() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    eng::Node* m_background = nullptr;
    eng::Sprite* m_backdrop = nullptr;   // fills the window behind the panel
    bool m_runWon = false;
};
