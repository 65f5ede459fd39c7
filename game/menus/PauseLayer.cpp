#include "game/menus/PauseLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/HostBridge.h"
#include "game/menus/Life.h"
#include "game/menus/MenuButton.h"
#include "game/menus/ScreenFlow.h"
#include "game/menus/SettingsLayer.h"
#include "game/menus/SnapshotOverlay.h"

namespace {

constexpr float kAdInterval = 8;       // s
constexpr int kBoxZ = 0, kButtonZ = 1;
constexpr float kRowY = 0.4f;          // of the box height
// Four equal buttons 20 apart about the box's centre: offsets in button
// widths and design units.
constexpr float kOuterOffset = 1.5f, kInnerOffset = 0.5f;
constexpr float kOuterGap = 30, kInnerGap = 10;
// The settings button in the box's upper-right corner, from that corner.
constexpr float kSettingsFromRight = 52, kSettingsFromTop = 92;

}  // namespace

eng::Scene* PauseLayer::scene(eng::RenderTexture* snapshot, bool flipped, int) {
    PauseLayer* layer = create();
    return layer ? snapshotOverlay::scene(snapshot, flipped, layer) : nullptr;
}

PauseLayer* PauseLayer::create() { return eng::makeAutoreleased<PauseLayer>(); }

bool PauseLayer::init() {
    if (!initOverlay(kAdInterval)) return false;
    setName(kClassName);
    const eng::Size win = eng::Director::instance().winSize();
    eng::Sprite* box = eng::Sprite::create("game/pausebox.png");
    box->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(box, kBoxZ);
    const eng::Size b = box->contentSize();
    const float cx = b.width / 2, y = kRowY * b.height;

    eng::MenuItemImage* restart = addMenuButton(box, "game/retry1.png", "game/retry2.png", kButtonZ,
                                                [this](eng::MenuItem* s) { menuMoreCallback(s); });
    const float w = restart->contentSize().width;
    restart->setPosition(cx + kInnerOffset * w + kInnerGap, y);
    addMenuButton(box, "game/rate1.png", "game/rate2.png", kButtonZ, [this](eng::MenuItem* s) { menuRateCallback(s); })
        ->setPosition(cx - kOuterOffset * w - kOuterGap, y);
    addMenuButton(box, "game/menu1.png", "game/menu2.png", kButtonZ, [this](eng::MenuItem* s) { menuMenuCallback(s); })
        ->setPosition(cx - kInnerOffset * w - kInnerGap, y);
    addMenuButton(box, "game/continue1.png", "game/continue2.png", kButtonZ,
                  [this](eng::MenuItem* s) { menuContinueCallback(s); })
        ->setPosition(cx + kOuterOffset * w + kOuterGap, y);
    addMenuButton(box, "settings/gear1.png", "settings/gear2.png", kButtonZ,
                  [](eng::MenuItem*) { SettingsLayer::openOverRunningScene(); })
        ->setPosition(b.width - kSettingsFromRight, b.height - kSettingsFromTop);
    sendMessageWithParams("pauseInit", defaultHostParams());
    return true;
}

void PauseLayer::menuContinueCallback(eng::MenuItem*) {
    if (m_leaving) return;
    m_leaving = true;
    eng::Director::instance().popScene();
}

void PauseLayer::menuMoreCallback(eng::MenuItem*) {
    if (m_leaving) return;
    screenFlow::purge();
    m_leaving = screenFlow::startLevelForALife();
}

void PauseLayer::menuMenuCallback(eng::MenuItem*) {
    if (m_leaving) return;
    Life::destroyLife();
    m_leaving = screenFlow::goToModeSelect();
}

void PauseLayer::menuRateCallback(eng::MenuItem*) { sendMessageWithParams("rate", defaultHostParams()); }
