// ControlsFade: the on-screen controls step aside for a desktop player.
//
// Once keys or a game controller are in use and no finger or mouse has
// touched the screen for kHideAfterSeconds, the controls fade out, so they no
// longer cover pits and spikes; the first touch or mouse press brings them
// back at once. A phone sends no keys, so there they always show. Touches
// from ControlFingers (keys and scripts pressing the controls) count as neither.
// Shown, the controls have the opacity the player set ("SETTINGS_CONTROLS").
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class ControlsFade : public eng::Node {
public:
    static constexpr float kHideAfterSeconds = 3.0f;
    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kFadeInSeconds = 0.15f;

    // Fades `controls` (pictures of the layer this node is added to).
    static ControlsFade* create(std::vector<eng::Node*> controls);

    void onEnter() override;
    void update(float dt) override;

    // What the listeners call (tests call them too).
    void keysUsed();
    void pointerUsed();
    // 0 hidden to 1 fully shown.
    float visibility() const { return visibility_; }

private:
    void apply();

    std::vector<eng::Ptr<eng::Node>> controls_;
    bool keysInUse_ = false;
    float sincePointer_ = 0;  // seconds since the last touch or mouse press, or the first key after one
    float visibility_ = 1;
    float shownOpacity_ = 255;  // of 255, the player's setting
};
