/*
 * Shows two pages in one box, the choices and the key bindings, and switches between them by
 * visibility. Button callbacks change the stored setting and then call refresh, which redraws both
 * pages from the settings, so no handler keeps a displayed value by itself. A binding in progress
 * is the pair m_waiting (the action's index, or -1) and m_waitingPad (which column); while it
 * waits, onKey takes key events before the menu focus can act on them.
 */
#include "game/menus/SettingsLayer.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/app/Settings.h"
#include "game/menus/MenuParts.h"
#include "game/menus/SnapshotOverlay.h"

namespace {

constexpr const char* kBox = "settings/box.png";
constexpr const char* kFont = "fonts/settingsFont.fnt";
// Heard when the effect volume moves, at the new volume.
constexpr const char* kEffectSample = "sounds/coin_colect.mp3";

// Pictures of the language choices: "" (the device's) first, then settings::kLanguages in order.
constexpr const char* kLanguagePictures[] = {"settings/langDevice.png", "settings/langEn.png",
                                             "settings/langZh.png"};
// The extra choice is the device's own language at index 0, so settings::kLanguages[i] is choice i
// + 1 here and in languageIndex and changeLanguage.
constexpr int kLanguageChoices = int(std::size(settings::kLanguages)) + 1;
static_assert(std::size(kLanguagePictures) == kLanguageChoices, "a picture for every language choice");

// The caption of each bound action, in settings::kActions order.
constexpr const char* kActionPictures[] = {"settings/left.png",  "settings/right.png", "settings/jump.png",
                                           "settings/fire.png",  "settings/pause.png", "settings/back.png"};
static_assert(std::size(kActionPictures) == std::size(settings::kActions), "a caption for every action");

// Layout in the box (design units from its lower-left corner).
constexpr float kCaptionX = 34;
constexpr float kMinusX = 300, kValueX = 415, kPlusX = 530;
// The five choice rows fall at 340, 285, 230, 175 and 120, which leaves room above the bottom
// buttons at 40; another row would come to 65 and crowd them.
constexpr float kChoiceRowsTop = 340, kChoiceRowStep = 55;
constexpr float kBottomRowY = 40;
constexpr float kLeftButtonX = 190, kRightButtonX = 410;
constexpr float kKeyColumnX = 320, kPadColumnX = 495;
// Six actions take the rows 318, 272, 226, 180, 134 and 88. refresh works out the waiting mark's
// place from the same two numbers.
constexpr float kKeysHeaderY = 360, kKeyRowsTop = 318, kKeyRowStep = 46;
constexpr int kButtonZ = 1, kLabelZ = 2, kFocusZ = 100, kKeyListenerZ = 101;
constexpr float kSlotTextWidth = 150;  // the widest a key name stands in its slot

// Shrinks a label that would overflow its slot.
void fitSlot(eng::LabelBMFont* label) {
    const float width = label->contentSize().width;
    // Text 200 wide is scaled by 0.75 to fit 150. The scale goes back to 1 for short text, so a
    // label shrunk for an earlier binding regains its size.
    label->setScale(width > kSlotTextWidth ? kSlotTextWidth / width : 1.0f);
}

// The first two keys fit a slot; the rest still work. Keys the engine hears
// as one (Escape and Backspace) show once.
std::string joinedNames(const std::vector<std::string>& names, bool keyboard) {
    constexpr int kShownKeys = 2;
    std::string text;
    std::vector<eng::KeyCode> seen;
    int count = 0;
    for (const std::string& name : names) {
        if (keyboard) {
            const eng::KeyCode key = settings::keyFromBindingName(name);
            // Skipped before the count goes up, so a repeated key does not use one of the two
            // places. Controller names are not compared.
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
        }
        text += (text.empty() ? "" : " / ") + settings::shownKeyName(name);
        if (++count == kShownKeys) break;
    }
    return text;
}

int languageIndex() {
    const std::string code = settings::languageCode();
    for (int i = 0; i < int(std::size(settings::kLanguages)); ++i)
        if (code == settings::kLanguages[i].code) return i + 1;
    // The empty code and a code that is not in the list both show as the device's choice.
    return 0;
}

eng::Sprite* addPicture(eng::Node* parent, const char* picture, eng::Vec2 at, eng::Vec2 anchor = {0.5f, 0.5f}) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, kLabelZ);
    return sprite;
}

}  // namespace

eng::Scene* SettingsLayer::scene(eng::RenderTexture* snapshot, bool flipped) {
    // The layer is built first, and without one no scene is made, which openOverRunningScene takes
    // as nothing to push.
    SettingsLayer* layer = create();
    return layer ? snapshotOverlay::scene(snapshot, flipped, layer) : nullptr;
}

SettingsLayer* SettingsLayer::create() { return eng::makeAutoreleased<SettingsLayer>(); }

void SettingsLayer::openOverRunningScene() {
    if (eng::Scene* settings = scene(snapshotOverlay::takeSnapshot(), true))
        eng::Director::instance().pushScene(settings);
}

bool SettingsLayer::init() {
    if (!eng::Layer::init()) return false;
    setName(kClassName);
    const eng::Size win = menus::windowSize();
    m_box = eng::Sprite::create(kBox);
    m_box->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(m_box);
    m_choices = eng::Node::create();
    m_keys = eng::Node::create();
    m_box->addChild(m_choices);
    m_box->addChild(m_keys);
    buildChoices();
    buildKeys();
    // Both pages have to be built by now: showPage calls refresh, which writes to the labels,
    // pictures and buttons of each.
    showPage(Page::choices);

    // The targets are gathered from the page that m_page names when the function is called, so the
    // hidden page's buttons are left out.
    eng::MenuFocus* focus = eng::MenuFocus::create([this] {
        std::vector<eng::MenuFocus::Target> targets;
        eng::MenuFocus::addMenuItems(m_page == Page::choices ? m_choices : m_keys, targets);
        return targets;
    });
    // Back goes up one level: from the keys to the choices, and from the choices out of the
    // settings.
    focus->setBack([this] {
        if (m_page == Page::keys) showPage(Page::choices);
        else close();
    });
    addChild(focus, kFocusZ);

    // Above the focus, so a binding that waits hears its key first.
    eng::Node* keysNode = eng::Node::create();
    addChild(keysNode, kKeyListenerZ);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event* event) {
        // An event that onKey used is stopped here; otherwise the key just bound could also move
        // the focus or press a button.
        if (onKey(key, event->padButton(), true)) event->stopPropagation();
    };
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
        if (onKey(key, event->padButton(), false)) event->stopPropagation();
    };
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        // A touch that no button took cancels a binding that waits.
        if (m_waiting >= 0) {
            m_waiting = -1;
            refresh();
        }
        // The touch is not claimed, even when it has cancelled a binding.
        return false;
    };
    eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(keys, keysNode);
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    refresh();
    return true;
}

void SettingsLayer::buildChoices() {
    struct Row {
        const char* caption;
        // Points to the shared setting itself rather than a copy, because changePercent recognises
        // the effect volume by its address.
        const settings::Percent* setting;
        const char* name;  // of its buttons, for the trace's focus: "<name>down", "<name>up"
    };
    const Row rows[] = {{"settings/music.png", &settings::kMusic, "music"},
                        {"settings/effects.png", &settings::kEffects, "effects"},
                        {"settings/controls.png", &settings::kControls, "controls"}};
    float y = kChoiceRowsTop;
    for (const Row& row : rows) {
        addPicture(m_choices, row.caption, {kCaptionX, y}, {0, 0.5f});
        // Copied to a local so that the callbacks capture the pointer; `row` and the array it
        // stands in are gone once this method returns.
        const settings::Percent* setting = row.setting;
        menus::addButton(m_choices, "settings/minus1.png", "settings/minus2.png",
                         [this, setting](eng::MenuItem*) { changePercent(*setting, -1); }, {kMinusX, y}, kButtonZ)
            ->setName(std::string(row.name) + "down");
        menus::addButton(m_choices, "settings/plus1.png", "settings/plus2.png",
                         [this, setting](eng::MenuItem*) { changePercent(*setting, +1); }, {kPlusX, y}, kButtonZ)
            ->setName(std::string(row.name) + "up");
        // The label starts empty and is filled by refresh, which goes through m_percents and needs
        // no knowledge of the row order.
        m_percents.push_back({setting, menus::addLabel(m_choices, "", kFont, {kValueX, y}, kLabelZ)});
        y -= kChoiceRowStep;
    }
    addPicture(m_choices, "settings/language.png", {kCaptionX, y}, {0, 0.5f});
    menus::addButton(m_choices, "settings/prev1.png", "settings/prev2.png",
                     [this](eng::MenuItem*) { changeLanguage(-1); }, {kMinusX, y}, kButtonZ)
        ->setName("languageprev");
    menus::addButton(m_choices, "settings/next1.png", "settings/next2.png",
                     [this](eng::MenuItem*) { changeLanguage(+1); }, {kPlusX, y}, kButtonZ)
        ->setName("languagenext");
    // The first picture only holds the place until refresh puts in the texture of the current
    // choice.
    m_language = addPicture(m_choices, kLanguagePictures[0], {kValueX, y});
    y -= kChoiceRowStep;
    addPicture(m_choices, "settings/fullscreen.png", {kCaptionX, y}, {0, 0.5f});
    m_fullscreen = menus::addButton(m_choices, "settings/off1.png", "settings/off2.png",
                                    [this](eng::MenuItem*) { toggleFullscreen(); }, {kValueX, y}, kButtonZ);
    m_fullscreen->setName("fullscreen");

    menus::addButton(m_choices, "settings/keys1.png", "settings/keys2.png",
                     [this](eng::MenuItem*) { showPage(Page::keys); }, {kLeftButtonX, kBottomRowY}, kButtonZ);
    menus::addButton(m_choices, "settings/done1.png", "settings/done2.png", [this](eng::MenuItem*) { close(); },
                     {kRightButtonX, kBottomRowY}, kButtonZ);
}

// Each action adds one label to either column in settings::kActions order, so the same index
// serves the action, its two labels, startBinding and m_waiting. A label that could not be made
// still takes its entry, which keeps the indices in step.
void SettingsLayer::buildKeys() {
    addPicture(m_keys, "settings/keyboard.png", {kKeyColumnX, kKeysHeaderY});
    addPicture(m_keys, "settings/controller.png", {kPadColumnX, kKeysHeaderY});
    float y = kKeyRowsTop;
    for (int i = 0; i < int(std::size(settings::kActions)); ++i) {
        addPicture(m_keys, kActionPictures[i], {kCaptionX, y}, {0, 0.5f});
        menus::addButton(m_keys, "settings/slot1.png", "settings/slot2.png",
                         [this, i](eng::MenuItem*) { startBinding(i); }, {kKeyColumnX, y}, kButtonZ)
            ->setName(settings::kActions[i]);
        m_keyLabels.push_back(menus::addLabel(m_keys, "", kFont, {kKeyColumnX, y}, kLabelZ));
        menus::addButton(m_keys, "settings/slot1.png", "settings/slot2.png",
                         [this, i](eng::MenuItem*) { startBinding(i, true); }, {kPadColumnX, y}, kButtonZ)
            ->setName(std::string("pad") + settings::kActions[i]);
        m_padLabels.push_back(menus::addLabel(m_keys, "", kFont, {kPadColumnX, y}, kLabelZ));
        y -= kKeyRowStep;
    }
    m_waitingMark = addPicture(m_keys, "settings/waiting.png", {kKeyColumnX, kKeyRowsTop});
    // One above the slot labels, so the mark is drawn over whichever slot it is moved to.
    m_keys->reorderChild(m_waitingMark, kLabelZ + 1);
    menus::addButton(m_keys, "settings/reset1.png", "settings/reset2.png", [this](eng::MenuItem*) { resetBindings(); },
                     {kLeftButtonX, kBottomRowY}, kButtonZ);
    menus::addButton(m_keys, "settings/done1.png", "settings/done2.png",
                     [this](eng::MenuItem*) { showPage(Page::choices); }, {kRightButtonX, kBottomRowY}, kButtonZ);
}

// Reads everything anew from the settings and the director, so it can be called after any change,
// but only once both pages are built.
void SettingsLayer::refresh() {
    for (const PercentRow& row : m_percents)
        if (row.value) row.value->setString(std::to_string(settings::percent(*row.setting)) + "%");
    // If the picture cannot be loaded, the one shown before stays.
    if (eng::Texture* picture = eng::TextureCache::instance().addImage(kLanguagePictures[languageIndex()]))
        m_language->setTexture(picture);
    const bool full = eng::Director::instance().isFullscreen();
    m_fullscreen->setNormalImage(eng::Sprite::create(full ? "settings/on1.png" : "settings/off1.png"));
    m_fullscreen->setPressedImage(eng::Sprite::create(full ? "settings/on2.png" : "settings/off2.png"));
    for (int i = 0; i < int(std::size(settings::kActions)); ++i) {
        const bool waiting = i == m_waiting;
        if (m_keyLabels[i]) {
            m_keyLabels[i]->setString(joinedNames(settings::keys().keysOf(settings::kActions[i]), true));
            // Only the slot that waits loses its text, to make room for the mark; the same
            // action's slot in the other column keeps its own.
            m_keyLabels[i]->setVisible(!(waiting && !m_waitingPad));
            fitSlot(m_keyLabels[i]);
        }
        if (m_padLabels[i]) {
            m_padLabels[i]->setString(joinedNames(settings::pad().keysOf(settings::kActions[i]), false));
            m_padLabels[i]->setVisible(!(waiting && m_waitingPad));
            fitSlot(m_padLabels[i]);
        }
    }
    // For the third action m_waiting is 2, so the mark goes to 318 - 2 x 46 = 226, the height of
    // that action's row.
    m_waitingMark->setVisible(m_waiting >= 0);
    if (m_waiting >= 0)
        m_waitingMark->setPosition(m_waitingPad ? kPadColumnX : kKeyColumnX, kKeyRowsTop - float(m_waiting) * kKeyRowStep);
}

void SettingsLayer::showPage(Page page) {
    m_page = page;
    // Leaving or entering a page drops a waiting binding, so a key pressed afterwards is not taken
    // for it.
    m_waiting = -1;
    m_choices->setVisible(page == Page::choices);
    m_keys->setVisible(page == Page::keys);
    refresh();
}

// Moves to the next multiple of the step, rounding down before going up and up before going down.
// With a step of 10, a value of 45 goes to 50 or 40, and 50 goes to 60 or 40.
void SettingsLayer::changePercent(const settings::Percent& setting, int steps) {
    const int now = settings::percent(setting);
    // A value between steps (preset by hand) lands on the step in that direction.
    int next = steps > 0 ? (now / setting.step + steps) * setting.step
                         : ((now + setting.step - 1) / setting.step + steps) * setting.step;
    next = std::clamp(next, setting.key.low, setting.key.high);
    // At either end of the range the clamp gives the old value back, so nothing is stored and no
    // sample is heard.
    if (next == now) return;
    settings::setPercent(setting, next);
    // Played after setPercent, so the sample is heard at the volume just chosen.
    if (&setting == &settings::kEffects) eng::AudioEngine::instance().playEffect(kEffectSample);
    refresh();
}

void SettingsLayer::changeLanguage(int steps) {
    // The remainder of a negative number is negative in C++, hence the second addition: with three
    // choices, one step back from 0 gives -1, then 2. One step on from 2 gives 0.
    const int index = ((languageIndex() + steps) % kLanguageChoices + kLanguageChoices) % kLanguageChoices;
    settings::setLanguageCode(index == 0 ? "" : settings::kLanguages[index - 1].code);
    refresh();
}

void SettingsLayer::toggleFullscreen() {
    eng::Director::instance().toggleFullscreen();
    // Asks the director for the state again, so the button shows the mode it reports rather than
    // an assumed one.
    refresh();
}

void SettingsLayer::startBinding(int index, bool pad) {
    // refresh and onKey use m_waiting as an index into the actions without checking its upper end,
    // so a bad index has to be turned away here.
    if (index < 0 || index >= int(std::size(settings::kActions))) return;
    m_waiting = index;
    m_waitingPad = pad;
    refresh();
}

void SettingsLayer::resetBindings() {
    // A waiting binding is dropped first, so the next key press cannot change the defaults just
    // restored.
    m_waiting = -1;
    settings::keys().resetToDefaults();
    settings::pad().resetToDefaults();
    settings::saveKeys();
    settings::savePad();
    refresh();
}

// True means the event was used and must go no further. A binding takes two events: the press
// binds the key and ends the wait, then the release of that same key is swallowed.
bool SettingsLayer::onKey(eng::KeyCode key, int padButton, bool pressed) {
    // Both the key and the pad button have to match, so releasing another key in the meantime
    // passes on and the awaited release is still caught.
    if (!pressed && key == m_swallowRelease && padButton == m_swallowPad) {
        m_swallowRelease = eng::KeyCode::Unknown;
        return true;
    }
    if (m_waiting >= 0) {
        // Releases are used up without binding, so letting go of a key held since before the wait
        // began does not count as the choice.
        if (!pressed) return true;
        const bool fromPad = padButton >= 0;
        // On the awaited device Back is bound like other keys; only from the other device does it
        // cancel. A keyboard key without a binding name changes nothing but still ends the wait.
        if (fromPad == m_waitingPad) {
            const char* action = settings::kActions[m_waiting];
            if (fromPad) {
                settings::pad().bind(action, settings::padBindingName(padButton));
                settings::savePad();
            } else if (const std::string name = settings::keyBindingName(key); !name.empty()) {
                settings::keys().bind(action, name);
                settings::saveKeys();
            }
        } else if (key != eng::KeyCode::Back) {
            return true;  // the other device's keys wait; its back cancels
        }
        // Remembered after a cancel as well as after a binding, since the release that follows
        // would otherwise reach the menu focus.
        m_swallowRelease = key;
        m_swallowPad = padButton;
        m_waiting = -1;
        refresh();
        return true;
    }
    return false;
}

void SettingsLayer::close() {
    // A second call, such as Back pressed right after the done button, must not pop again, or the
    // scene under the settings would go too.
    if (m_leaving) return;
    m_leaving = true;
    eng::Director::instance().popScene();
}
