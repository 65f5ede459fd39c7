/*
 * Sets the opacity of the on-screen controls each frame from three factors: a visibility common to
 * all, a share per control, and the player's setting. The key and touch listeners only record
 * which input is in use and switch the hints; update moves the factors in small steps, and apply
 * writes the product to the pictures when something changed.
 */
#include "game/level/ControlsFade.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuFocus.h"
#include "game/app/DeviceProfiles.h"
#include "game/app/Settings.h"
#include "game/level/ControlFingers.h"
#include "game/level/FrameOrder.h"

namespace {

constexpr float kOpaque = 255;

}  // namespace

ControlsFade* ControlsFade::create(std::vector<eng::Ptr<eng::Node>> controls, std::vector<eng::Ptr<eng::Node>> hints) {
    ControlsFade* fade = eng::makeAutoreleased<ControlsFade>();
    // One share per control, sized before the list is moved from; update and apply index both
    // lists together.
    fade->share_.assign(controls.size(), 1.0f);
    fade->controls_ = std::move(controls);
    fade->hints_ = std::move(hints);
    fade->showHints(false);
    fade->readOpacitySetting();
    return fade;
}

// A setting of 60 percent gives 153 of 255. The pictures are rewritten only if that differs from
// the value held.
void ControlsFade::readOpacitySetting() {
    const float before = shownOpacity_;
    shownOpacity_ = kOpaque * float(settings::percent(settings::kControls)) / 100.0f;
    if (shownOpacity_ != before) apply();
}

void ControlsFade::onEnter() {
    eng::Node::onEnter();
    // Back from the settings (over the pause screen), the new opacity holds at once.
    readOpacitySetting();
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode, eng::Event*) { keysUsed(); };
    auto* touches = eng::EventListenerTouchAllAtOnce::create();
    // Touches injected for keys are left out, or pressing a key would itself count as a touch and
    // bring the controls back.
    touches->onTouchesBegan = [this](const std::vector<eng::Touch*>& all, eng::Event*) {
        if (std::any_of(all.begin(), all.end(), [](eng::Touch* t) { return !ControlFingers::isFingerId(t->id()); }))
            pointerUsed();
    };
    eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    scheduleUpdate(frameOrder::kControlsFade);
}

void ControlsFade::keysUsed() {
    // A touch-only screen is played by fingers: keys (a desktop's, standing
    // in for one) neither hide the controls nor bring up key hints.
    if (devices::touchOnly()) return;
    s_keysLastUsed = true;
    // Later keys stop here, so they do not restart the wait before the fade.
    if (keysInUse_) return;
    keysInUse_ = true;
    showHints(true);
    sincePointer_ = 0;  // the few seconds count from the first key
}

void ControlsFade::pointerUsed() {
    s_keysLastUsed = false;
    keysInUse_ = false;
    showHints(false);
    sincePointer_ = 0;
}

void ControlsFade::update(float dt) {
    sincePointer_ += dt;
    const bool hide = keysInUse_ && sincePointer_ >= kHideAfterSeconds;
    const float before = visibility_;
    // At 60 frames per second a full fade takes 30 frames out and 9 frames in; the clamps keep
    // visibility between 0 and 1.
    if (hide) visibility_ = std::max(0.0f, visibility_ - dt / kFadeOutSeconds);
    else visibility_ = std::min(1.0f, visibility_ + dt / kFadeInSeconds);
    bool changed = visibility_ != before;
    const std::vector<eng::Rect> uncovered = uncovered_ ? uncovered_() : std::vector<eng::Rect>{};
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const eng::Rect box = eng::worldBoundingBox(controls_[i].get());
        const bool over = std::any_of(uncovered.begin(), uncovered.end(),
                                      [&](const eng::Rect& r) { return r.intersects(box); });
        // A covered control drops from 1 to 0.3 in 0.35 seconds and recovers at the same rate.
        // With no boxes to keep clear, every share climbs back to 1.
        const float share = over ? std::max(kOverBossShare, share_[i] - dt / kFadeOutSeconds)
                                 : std::min(1.0f, share_[i] + dt / kFadeOutSeconds);
        changed = changed || share != share_[i];
        share_[i] = share;
    }
    if (changed) apply();
}

void ControlsFade::showHints(bool shown) {
    for (const eng::Ptr<eng::Node>& hint : hints_) hint->setVisible(shown);
}

void ControlsFade::apply() {
    // Adding 0.5 makes the cast round to nearest: fully visible, share 0.3 and setting 153 give
    // 45.9, stored as 46.
    for (std::size_t i = 0; i < controls_.size(); ++i)
        controls_[i]->setOpacity(static_cast<unsigned char>(visibility_ * share_[i] * shownOpacity_ + 0.5f));
}
