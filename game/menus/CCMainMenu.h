// CCMainMenu: the title screen the game opens with: a background, a bobbing
// logo in the device's language and one wobbling play button that leads,
// half a second after it is pressed, to the mode select.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace eng {
class Event;
class Menu;
class MenuItem;
class MenuItemImage;
class MenuFocus;
class Node;
class Sprite;
}  // namespace eng

class CCMainMenu : public eng::Layer {
public:
    static CCMainMenu* create();
    bool init() override;

    static constexpr const char* kClassName = "CCMainMenu";

    void menuCallBackForStartGame(eng::MenuItem* sender);
    void startGameCallBack(eng::Node* node, void* data);
    // The endless wobble of the play button and bob of the logo.
    void jellyAction(eng::Node* node);
    void runMoveLeftRightAction(eng::Node* node);
    void onVisibleSizeChanged(eng::Size visibleSize) override;
    void onEnter() override;

    eng::MenuItemImage* m_playItem = nullptr;
    eng::MenuItemImage* m_settingsItem = nullptr;  // opens the settings screen
    eng::Menu* m_menu = nullptr;
    // The logo, in the language the game shows.
    eng::Sprite* logo() const { return m_logo; }

protected:
    CCMainMenu() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    // Places the background, the logo and the play button for the window size.
    void layout();

    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_logo = nullptr;
    float m_logoRestY = 0;  // where the bob is centred
    bool m_starting = false;
};
