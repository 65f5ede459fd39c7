/*
 * Builds the exit dialog as a box with three buttons, opens it over a snapshot of the running
 * screen and carries out the answers. openOverRunningScene raises the shared m_exitDialogShown
 * flag and the "no" answer lowers it, so further back key presses in between open nothing. The
 * host gets a message when the dialog is built and when "more" or "no" is chosen.
 */
#include "game/menus/ExitLayer.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/app/CCGlobal.h"
#include "game/bridge/HostBridge.h"
#include "game/menus/MenuButton.h"
#include "game/menus/SnapshotOverlay.h"
#include "game/menus/ScreenFlow.h"

namespace {

// The button order counts among the children of the box; the other two count among those of the
// layer.
constexpr int kBoxZ = 0, kButtonZ = 1, kFocusZ = 100;
constexpr float kButtonY = 1.0f / 6;       // of the box height
constexpr float kSideButtonX = 0.65f;      // of the "more" picture's width, from each side

}  // namespace

eng::Scene* ExitLayer::scene(eng::RenderTexture* snapshot, bool flipped, int) {
    ExitLayer* layer = create();
    return layer ? snapshotOverlay::scene(snapshot, flipped, layer) : nullptr;
}

ExitLayer* ExitLayer::create() { return eng::makeAutoreleased<ExitLayer>(); }

bool ExitLayer::init() {
    if (!eng::Layer::init()) return false;
    setName(kClassName);
    const eng::Rect safe = eng::Director::instance().safeArea();
    eng::Sprite* box = eng::Sprite::create("exit/exitbg.png");
    box->setPosition(safe.midX(), safe.midY());
    addChild(box, kBoxZ);
    const eng::Size b = box->contentSize();
    const float y = kButtonY * b.height;
    eng::MenuItemImage* more = addMenuButton(box, "exit/more.png", "exit/more1.png", kButtonZ,
                                             [this](eng::MenuItem* s) { menuMoreCallback(s); });
    const float m = more->contentSize().width;
    // Both side buttons are measured by the "more" picture, which keeps them symmetrical. With
    // that picture 100 wide and the box 400 wide, "more" goes to x 335, "yes" to 200 and "no" to
    // 65.
    more->setPosition(b.width - kSideButtonX * m, y);
    addMenuButton(box, "exit/yes.png", "exit/yes1.png", kButtonZ, [this](eng::MenuItem* s) { menuYesCallback(s); })
        ->setPosition(0.5f * b.width, y);
    addMenuButton(box, "exit/no.png", "exit/no1.png", kButtonZ, [this](eng::MenuItem* s) { menuNoCallback(s); })
        ->setPosition(kSideButtonX * m, y);
    // Keys and pads move between the three buttons, from "no"; Back is "no" too.
    eng::MenuFocus* focus = eng::MenuFocus::create([this] {
        std::vector<eng::MenuFocus::Target> targets;
        eng::MenuFocus::addMenuItems(this, targets);
        // Keeps the other targets in their order; if no node is named "no", the list stays as it
        // was.
        std::stable_partition(targets.begin(), targets.end(),
                              [](const eng::MenuFocus::Target& t) { return t.node->name() == "no"; });
        return targets;
    });
    // There is no sender to pass, and menuNoCallback does not use its argument.
    focus->setBack([this] { menuNoCallback(nullptr); });
    addChild(focus, kFocusZ);
    sendMessageWithParams("exit", defaultHostParams());
    return true;
}

void ExitLayer::openOverRunningScene() {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    if (global->m_exitDialogShown) return;
    screenFlow::openOverlay([global](eng::RenderTexture* snapshot) {
        eng::Scene* exit = scene(snapshot, true, 1);
        // Raised only once the scene exists. Raised for a failed build, it would block the dialog
        // from then on, with no "no" button to lower it.
        if (exit) global->m_exitDialogShown = true;
        return exit;
    });
}

void ExitLayer::menuYesCallback(eng::MenuItem*) { eng::Director::instance().end(); }

// Leaves the dialog open, so the player still has to answer yes or no.
void ExitLayer::menuMoreCallback(eng::MenuItem*) { sendMessageWithParams("more", defaultHostParams()); }

void ExitLayer::menuNoCallback(eng::MenuItem*) {
    if (m_closing) return;   // one pop, however many presses land in a frame
    m_closing = true;
    CCGlobal::getGlobalInstance()->m_exitDialogShown = false;
    sendMessageWithParams("exitNo", defaultHostParams());
    screenFlow::closeOverlay();
}
