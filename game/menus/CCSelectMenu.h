// CCSelectMenu: the mode select. A column of three mode buttons (adventure,
// challenge, boss) and the shop button on the right, the back button at the
// bottom left, the lives bar on top and, filling the rest, the page of the
// chosen mode. Building it the first time on an installation writes the
// saved defaults a new player starts from.
#pragma once

#include <array>

#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace eng {
class Event;
class LayerMultiplex;
class MenuItem;
class MenuItemImage;
class Sprite;
}  // namespace eng

class adventureMode;
class bossMode;
class challengeMode;

class CCSelectMenu : public eng::Layer {
public:
    static CCSelectMenu* create();
    bool init() override;
    // Starts decoding the pictures the mode select shows first on the loader
    // thread, for a mode select built a few frames later.
    static void prefetchPictures();

    static constexpr const char* kClassName = "CCSelectMenu";
    // Tag of the lives bar among the layer's children.
    static constexpr int kLifeTag = 300;

    // True while the menu music is known to be playing: the title's play
    // path sets it, the level scene clears it.
    static bool isBgMusicPlay;

    void initModeMenu();
    void modeCallBack(eng::MenuItem* sender);
    void goToShop(eng::MenuItem* sender);
    void menuBack(eng::MenuItem* sender);
    void actionSmallToBig(eng::Node* node);
    // Back: the open dialog's "no", else the open level grid closes, else the exit dialog.
    void goBack();
    void onVisibleSizeChanged(eng::Size visibleSize) override;

    std::array<eng::Sprite*, 3> m_modeCovers{};
    adventureMode* m_adventurePage = nullptr;
    bossMode* m_bossPage = nullptr;
    challengeMode* m_challengePage = nullptr;
    eng::LayerMultiplex* m_pages = nullptr;
    int m_mode = 1;

protected:
    CCSelectMenu() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    // Shows mode `mode`'s page and uncovers its button (1 to 3; others change nothing).
    void showMode(int mode);
    void layout();

    eng::Sprite* m_background = nullptr;
    eng::MenuItemImage* m_backItem = nullptr;
    eng::MenuItemImage* m_shopItem = nullptr;
    std::array<eng::MenuItemImage*, 3> m_modeItems{};
};
