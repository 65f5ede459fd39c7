/*
 * The pause screen: a centred box with a row of four buttons, a settings button and, when keys
 * were used last, a strip of key hints. scene() lays the layer over a snapshot of the interrupted
 * screen, and init() starts the shared overlay behaviour before building the box. Continue,
 * restart and menu share the m_leaving flag, so once one of them has begun to leave, further
 * presses of these three do nothing. The rate and settings buttons do not touch that flag.
 */
#include "game/menus/PauseLayer.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/HostBridge.h"
#include "engine/scene/LabelBMFont.h"
#include "game/app/Settings.h"
#include "game/level/ControlZones.h"
#include "game/level/ControlsFade.h"
#include "game/menus/Life.h"
#include "game/menus/MenuParts.h"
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
// Half of the 20 gap, and one and a half times it, matching the half and one and a half button
// widths above.
constexpr float kOuterGap = 30, kInnerGap = 10;
// The keys of the four controls under the buttons, while keys are in use:
// each control's picture, small, with its key beside it.
constexpr float kHintsY = 0.14f;        // of the box height
constexpr float kHintIconScale = 0.34f;
constexpr float kHintLabelScale = 0.72f;
constexpr float kHintIconGap = 6;       // design units between icon and key
constexpr const char* kHintFont = "fonts/settingsFont.fnt";
// Indexed by the Control value, so the order must follow that enumeration and there must be a
// picture for each control.
constexpr const char* kHintIcons[] = {"walk_Left_p.png", "walk_Right_p.png", "walk_Jump_p.png", "walk_Shoot_p.png"};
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
    // The buttons are children of the box, so their positions are measured in its space and not
    // the window's.
    const eng::Size b = box->contentSize();
    const float cx = b.width / 2, y = kRowY * b.height;

    eng::MenuItemImage* restart = addMenuButton(box, "game/retry1.png", "game/retry2.png", kButtonZ,
                                                [this](eng::MenuItem* s) { menuMoreCallback(s); });
    // The restart button's width spaces all four. With a width of 100 the centres lie 180 and 60
    // to either side of the middle, 120 apart, which leaves gaps of 20.
    const float w = restart->contentSize().width;
    restart->setPosition(cx + kInnerOffset * w + kInnerGap, y);
    addMenuButton(box, "game/rate1.png", "game/rate2.png", kButtonZ, [this](eng::MenuItem* s) { menuRateCallback(s); })
        ->setPosition(cx - kOuterOffset * w - kOuterGap, y);
    addMenuButton(box, "game/menu1.png", "game/menu2.png", kButtonZ, [this](eng::MenuItem* s) { menuMenuCallback(s); })
        ->setPosition(cx - kInnerOffset * w - kInnerGap, y);
    addMenuButton(box, "game/continue1.png", "game/continue2.png", kButtonZ,
                  [this](eng::MenuItem* s) { menuContinueCallback(s); })
        ->setPosition(cx + kOuterOffset * w + kOuterGap, y);
    eng::MenuItemImage* settings = addMenuButton(box, "settings/gear1.png", "settings/gear2.png", kButtonZ,
                                                 [](eng::MenuItem*) { SettingsLayer::openOverRunningScene(); });
    settings->setPosition(b.width - kSettingsFromRight, b.height - kSettingsFromTop);
    // Replaces the role "gear" that the picture's name gave.
    settings->setName("settings");
    // Decided once, while the screen is built; changing the input device later does not add or
    // remove the hints.
    if (ControlsFade::keysWereLastUsed()) addKeyHints(box);
    sendMessageWithParams("pauseInit", defaultHostParams());
    return true;
}

// Divides the box width into one slot per control, with the icon left of the slot's middle and the
// key's label starting at the middle. A box 400 wide with four controls has slots of 100, with
// middles at 50, 150, 250 and 350.
void PauseLayer::addKeyHints(eng::Node* box) {
    const eng::Size b = box->contentSize();
    const float slot = b.width / float(kControlCount);
    std::vector<eng::LabelBMFont*> keys;
    float scale = kHintLabelScale;  // one size for all four, the longest fitting half its slot
    for (int c = 0; c < kControlCount; ++c) {
        const float x = slot * (float(c) + 0.5f);
        eng::Sprite* icon = eng::Sprite::create(kHintIcons[c]);
        icon->setScale(kHintIconScale);
        const float iconWidth = icon->contentSize().width * kHintIconScale;
        icon->setPosition(x - iconWidth / 2 - kHintIconGap, kHintsY * b.height);
        box->addChild(icon, kButtonZ);
        eng::LabelBMFont* key = menus::addLabel(box, settings::shownFirstKey(controlName(Control(c))), kHintFont,
                                                {x, kHintsY * b.height}, kButtonZ);
        // Without its font a key has no label, but its icon stays.
        if (!key) continue;
        key->setAnchorPoint({0, 0.5f});
        // Half a slot of 50 and a label 80 wide give 0.625, below the starting 0.72, so every
        // label shrinks to that. The lower bound of 1 on the width avoids dividing by zero for an
        // empty label.
        scale = std::min(scale, (slot / 2) / std::max(1.0f, key->contentSize().width));
        keys.push_back(key);
    }
    // Applied after the loop, because the smallest scale is known only once every label has been
    // measured.
    for (eng::LabelBMFont* key : keys) key->setScale(scale);
}

void PauseLayer::menuContinueCallback(eng::MenuItem*) {
    if (m_leaving) return;
    // Set before closing, so a second press cannot close another overlay.
    m_leaving = true;
    screenFlow::closeOverlay();
}

void PauseLayer::menuMoreCallback(eng::MenuItem*) {
    if (m_leaving) return;
    screenFlow::purge();
    // Takes the result of the attempt: on false the flag stays clear and the buttons keep working.
    m_leaving = screenFlow::startLevelForALife();
}

void PauseLayer::menuMenuCallback(eng::MenuItem*) {
    if (m_leaving) return;
    // The current lives keeper is dropped before the change of screen, so that the mode select
    // builds a fresh one.
    Life::destroyLife();
    m_leaving = screenFlow::goToModeSelect();
}

// Only sends the message; the pause screen stays open and the button can be pressed again.
void PauseLayer::menuRateCallback(eng::MenuItem*) { sendMessageWithParams("rate", defaultHostParams()); }
