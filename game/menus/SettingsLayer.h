// SettingsLayer: the settings screen, pushed over a greyed snapshot of the
// title or the pause screen.
//
// Its first page holds music and effect volume, on-screen control opacity
// (each in steps, heard or seen at once), the language of the pictures and
// full screen; its second page the keyboard bindings of the six actions
// (pick one, press the new key; a key bound elsewhere swaps) beside the
// controller's, with "reset". Every change is saved and applied at once
// (game/app/Settings). The back key closes the screen, and cancels a binding
// that waits for its key.
#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace eng {
class LabelBMFont;
class MenuItem;
class MenuItemImage;
class Node;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace eng

namespace settings {
struct Percent;
}

class SettingsLayer : public eng::Layer {
public:
    static constexpr const char* kClassName = "SettingsLayer";
    enum class Page { choices, keys };

    static eng::Scene* scene(eng::RenderTexture* snapshot, bool flipped);
    static SettingsLayer* create();
    // Pushes the screen over a snapshot of the running scene.
    static void openOverRunningScene();
    bool init() override;

    // --- what the buttons do (tests call them too) ------------------------------
    void changePercent(const settings::Percent& setting, int steps);
    // Steps through "" (the device's), then each language the game has.
    void changeLanguage(int steps);
    void toggleFullscreen();
    void showPage(Page page);
    Page page() const { return m_page; }
    // The binding of action `index` (settings::kActions) waits for a key, or
    // with `pad` for a controller button.
    void startBinding(int index, bool pad = false);
    bool isWaitingForKey() const { return m_waiting >= 0; }
    void resetBindings();
    void close();

private:
    struct PercentRow {
        const settings::Percent* setting;
        eng::LabelBMFont* value;
    };

    void buildChoices();
    void buildKeys();
    void refresh();
    // True when the key was used (binding, cancelling, closing).
    bool onKey(eng::KeyCode key, int padButton, bool pressed);

    eng::Sprite* m_box = nullptr;
    eng::Node* m_choices = nullptr;  // the pages, children of the box
    eng::Node* m_keys = nullptr;
    Page m_page = Page::choices;
    std::vector<PercentRow> m_percents;
    eng::Sprite* m_language = nullptr;
    eng::MenuItemImage* m_fullscreen = nullptr;
    std::vector<eng::LabelBMFont*> m_keyLabels;  // by action
    std::vector<eng::LabelBMFont*> m_padLabels;
    eng::Sprite* m_waitingMark = nullptr;
    int m_waiting = -1;                               // the action waiting for its key
    bool m_waitingPad = false;                        // ... for a controller button
    // The key (and button) just bound: its release is not heard further.
    eng::KeyCode m_swallowRelease = eng::KeyCode::Unknown;
    int m_swallowPad = -1;
    bool m_leaving = false;
};
