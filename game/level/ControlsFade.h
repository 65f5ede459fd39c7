// ControlsFade: the on-screen controls step aside for a desktop player.
//
// Once keys or a game controller are in use and no finger or mouse has
// touched the screen for kHideAfterSeconds, the controls fade out, so they no
// longer cover pits and spikes; the first touch or mouse press brings them
// back at once. A phone sends no keys, so there they always show; a
// touch-only screen (--device) does not count keys at all. Touches
// from ControlFingers (keys and scripts pressing the controls) count as neither.
// Shown, the controls have the opacity the player set ("SETTINGS_CONTROLS").
// A control over something the player must see (a boss in its arena) fades
// to kOverBossShare of that, so the boss is never hidden under "fire" or "jump".
// While keys are in use, each control also shows the key bound to it (its
// hint), so the hints follow the bindings; touch players never see them.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class ControlsFade : public eng::Node {
public:
    static constexpr float kHideAfterSeconds = 3.0f;
    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kOverBossShare = 0.3f;

    // Fades `controls` (pictures of the layer this node is added to); the
    // `hints` (their children) show only while keys are in use.
    static ControlsFade* create(std::vector<eng::Ptr<eng::Node>> controls, std::vector<eng::Ptr<eng::Node>> hints = {});
    // Whether keys or a controller, not a finger or the mouse, were the last
    // thing a level heard (the pause screen shows key hints then).
    static bool keysWereLastUsed() { return s_keysLastUsed; }

    void onEnter() override;
    void update(float dt) override;

    // Boxes (world space) the controls must not hide, asked every frame.
    void setUncovered(std::function<std::vector<eng::Rect>()> boxes) { uncovered_ = std::move(boxes); }

    // What the listeners call (tests call them too).
    void keysUsed();
    void pointerUsed();
    // 0 hidden to 1 fully shown.
    float visibility() const { return visibility_; }

private:
    void apply();

    void showHints(bool shown);
    void readOpacitySetting();

    static inline bool s_keysLastUsed = false;
    std::vector<eng::Ptr<eng::Node>> controls_;
    std::vector<float> share_;  // per control: 1, or down to kOverBossShare over an uncovered box
    std::function<std::vector<eng::Rect>()> uncovered_;
    std::vector<eng::Ptr<eng::Node>> hints_;
    bool keysInUse_ = false;
    float sincePointer_ = 0;  // seconds since the last touch or mouse press, or the first key after one
    float visibility_ = 1;
    float shownOpacity_ = 255;  // of 255, the player's setting
};
