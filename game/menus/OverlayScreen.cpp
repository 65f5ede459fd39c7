/*
 * Shared base for screens laid over another one: it runs a restartable one-shot timer that sends
 * the host a message, and routes keyboard focus and the back key. A derived screen calls
 * initOverlay first in its own init and gives up when that fails.
 */
#include "game/menus/OverlayScreen.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/MenuFocus.h"
#include "game/bridge/HostBridge.h"
#include "game/menus/ExitLayer.h"
#include "game/menus/MenuParts.h"

namespace {

constexpr const char* kAdTimerKey = "loadHelloWorldAd";
constexpr int kFocusZ = 100;

}  // namespace

bool OverlayScreen::initOverlay(float adInterval) {
    if (!eng::Layer::init()) return false;
    // Must be stored before the first restartAdTimer below, which reads it.
    m_adInterval = adInterval;
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        restartAdTimer();
        // Returning false leaves the touch unclaimed; it is only noticed here.
        return false;
    };
    eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    restartAdTimer();
    // Keys and pads move between the screen's buttons (and an open dialog's).
    eng::MenuFocus* focus = eng::MenuFocus::create([this] {
        // The list is built afresh on each call, so it follows dialogs opening and closing.
        std::vector<eng::MenuFocus::Target> targets;
        if (!menus::addOpenDialogFocusTargets(targets)) eng::MenuFocus::addMenuItems(this, targets);
        return targets;
    });
    focus->setBack([] {
        if (!menus::answerOpenDialogNo()) ExitLayer::openOverRunningScene();
    });
    addChild(focus, kFocusZ);
    return true;
}

void OverlayScreen::restartAdTimer() {
    // Dropping the old entry starts the wait from zero: with 8 s, a touch at 5 s moves the message
    // to 13 s.
    unschedule(kAdTimerKey);
    schedule(kAdTimerKey, [this](float dt) { loadHelloWorldAd(dt); }, m_adInterval);
}

void OverlayScreen::loadHelloWorldAd(float) {
    sendMessageWithParams("showLongTimeUnControlAd", defaultHostParams());
    // Without this the schedule would repeat; a later touch can still start it again.
    unschedule(kAdTimerKey);
}
