#include "game/level/ControlsFade.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/Touch.h"
#include "game/app/DeviceProfiles.h"
#include "game/app/Settings.h"
#include "game/level/ControlFingers.h"
#include "game/level/FrameOrder.h"

namespace {

constexpr float kOpaque = 255;

}  // namespace

ControlsFade* ControlsFade::create(std::vector<eng::Node*> controls, std::vector<eng::Node*> hints) {
    ControlsFade* fade = eng::makeAutoreleased<ControlsFade>();
    for (eng::Node* control : controls) fade->controls_.emplace_back(control);
    for (eng::Node* hint : hints) fade->hints_.emplace_back(hint);
    fade->showHints(false);
    fade->readOpacitySetting();
    return fade;
}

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
    if (hide) visibility_ = std::max(0.0f, visibility_ - dt / kFadeOutSeconds);
    else visibility_ = std::min(1.0f, visibility_ + dt / kFadeInSeconds);
    if (visibility_ != before) apply();
}

void ControlsFade::showHints(bool shown) {
    for (const eng::Ptr<eng::Node>& hint : hints_) hint->setVisible(shown);
}

void ControlsFade::apply() {
    const auto opacity = static_cast<unsigned char>(visibility_ * shownOpacity_ + 0.5f);
    for (const eng::Ptr<eng::Node>& control : controls_) control->setOpacity(opacity);
}
