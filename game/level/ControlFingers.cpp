/*
 * Turns key events and scripted presses into touches injected into the director at the middle of a
 * control's zone. Key events pass through onKey, which counts the keys held per control and calls
 * press for the first one down and the last one up; scripts call press and tapPause directly. Both
 * routes share fingerDown_, so a control has at most one finger down.
 */
#include "game/level/ControlFingers.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "game/app/Settings.h"
#include "game/level/CCGameLayer.h"

namespace {

// After the scenes' node listeners.
constexpr int kKeyListenerPriority = 10;

// Null also when a level layer exists but another scene is running, so no press or pause tap is
// injected into that scene.
CCGameLayer* runningLevel() {
    CCGameLayer* layer = CCGameLayer::getLayerInstance();
    eng::Scene* scene = eng::Director::instance().runningScene();
    return layer && scene && layer->scene() == scene ? layer : nullptr;
}

}  // namespace

ControlFingers::ControlFingers() = default;

ControlFingers::~ControlFingers() {
    // The listener's callbacks capture this object, so it must be out of the dispatcher before the
    // object goes.
    if (listener_ && listener_->isRegistered())
        eng::Director::instance().eventDispatcher().removeEventListener(listener_);
}

void ControlFingers::listenToKeys() {
    if (listener_) return;
    listener_ = eng::EventListenerKeyboard::create();
    listener_->onKeyPressed = [this](eng::KeyCode key, eng::Event* e) { onKey(key, e->padButton(), true); };
    listener_->onKeyReleased = [this](eng::KeyCode key, eng::Event* e) { onKey(key, e->padButton(), false); };
    eng::Director::instance().eventDispatcher().addEventListenerWithFixedPriority(listener_, kKeyListenerPriority);
}

bool ControlFingers::controlForKey(eng::KeyCode key, int padButton, Control& control) {
    const std::string& action = settings::actionOf(key, padButton);
    for (int c = 0; c < kControlCount; ++c) {
        if (action != controlName(Control(c))) continue;
        control = Control(c);
        return true;
    }
    return false;
}

// The revive offer drops key-downs only: a key held since before it opened must still lower its
// count and lift its finger.
void ControlFingers::onKey(eng::KeyCode key, int padButton, bool down) {
    // Over the revive offer the keys answer the offer, not the stopped level.
    if (const CCGameLayer* level = runningLevel(); down && level && level->m_reliveBox) return;
    if (settings::actionOf(key, padButton) == "pause") {
        if (!down) tapPause(false);
        return;
    }
    Control control;
    if (!controlForKey(key, padButton, control)) return;
    // With two keys on one control the count runs 1, 2, 1, 0: the finger goes down at the first 1
    // and up at 0.
    int& held = keysHeld_[int(control)];
    if (down) {
        if (held++ == 0) press(control, true, false);
    } else if (held > 0) {
        if (--held == 0) press(control, false, false);
    }
}

// With frameCount() at 9, frame 10 is running: a finger injected before dispatch lands in 10, a
// later one in 11.
std::uint64_t ControlFingers::landingFrame(bool sameTick) const {
    // frameCount() is the number of the tick running now (0 first); frames count from 1.
    return eng::Director::instance().frameCount() + (sameTick ? 1 : 2);
}

void ControlFingers::press(Control control, bool down, bool sameTick) {
    const int c = int(control);
    if (fingerDown_[c] == down) return;
    CCGameLayer* level = runningLevel();
    // Only a press needs a level; a release goes on without one so that fingerDown_ is cleared.
    if (down && !level) return;
    eng::Director& director = eng::Director::instance();
    const int id = kFirstFingerId + c;
    if (down) {
        const eng::Vec2 at = level->controlZones().pressPoint(control);
        director.injectTouch(eng::TouchPhase::Began, id, at);
    } else {
        // Lifted where it went down; a level that went away took the touch with it.
        const eng::Vec2 at = level ? level->controlZones().pressPoint(control) : eng::Vec2();
        director.injectTouch(eng::TouchPhase::Ended, id, at);
    }
    fingerDown_[c] = down;
    if (observer_.control && sameTick) observer_.control(control, down, landingFrame(sameTick));
}

void ControlFingers::tapPause(bool sameTick) {
    CCGameLayer* level = runningLevel();
    if (!level) return;
    const eng::Vec2 at = level->pauseButtonScreenPosition();
    eng::Director& director = eng::Director::instance();
    director.injectTouch(eng::TouchPhase::Began, kPauseFingerId, at);
    director.injectTouch(eng::TouchPhase::Ended, kPauseFingerId, at);
    if (observer_.pause && sameTick) observer_.pause(landingFrame(sameTick));
}

void ControlFingers::releaseAll() {
    for (int c = 0; c < kControlCount; ++c) {
        // With the count at zero, the later release of a key still held does nothing.
        keysHeld_[c] = 0;
        if (fingerDown_[c]) press(Control(c), false, false);
    }
}
