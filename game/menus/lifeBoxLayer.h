// lifeBoxLayer: the shop, an overlay over a grey picture of the screen that
// opened it. Coins buy lives, keys and the second character; the player
// chooses which of the three characters to play. Three tabs: characters (1),
// lives (2) and keys (4). Closing it, or completing a purchase, returns to
// the screen beneath as it stood.
#pragma once

#include <array>

#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "game/menus/CoinPurchaser.h"
#include "game/menus/ShopTabs.h"

namespace eng {
class Event;
class LabelBMFont;
class LayerMultiplex;
class MenuItem;
class MenuItemImage;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace eng

class Life;

class lifeBoxLayer : public eng::Layer, public CoinPurchaser {
public:
    // Purchase kinds, carried by the buy buttons and the dialogs.
    static constexpr int kBuyLife = 1, kBuyKey = 2;

    static constexpr const char* kClassName = "lifeBoxLayer";

    // The shop over `snapshot` (see snapshotOverlay), opened on `tab` (ShopTabs.h).
    static eng::Scene* scene(eng::RenderTexture* snapshot, bool flipped, int tab);
    static lifeBoxLayer* create();
    bool init() override;
    void initCommon(int tab);

    void menuCloseCallback(eng::MenuItem* sender);
    void goManItem(eng::MenuItem* sender);
    void goLifeItem(eng::MenuItem* sender);
    void goKeyItem(eng::MenuItem* sender);

    // --- building the pages -----------------------------------------------------------
    void initBuyMan(eng::Node* page);
    void initBuyLife(eng::Node* page);
    void initBuyKey(eng::Node* page);
    void addItem(eng::MenuItemImage* tabButton, const char* icon);
    void upDownFont(eng::MenuItemImage* buyButton, int kind);
    eng::Sprite* spriteAddTxt(const char* picture, const char* text, int kind);
    void setSelectMan(int man);
    void showIndex(int tab);

    // --- buttons ------------------------------------------------------------------------
    void upItemBack(eng::MenuItem* sender);
    void downItemBack(eng::MenuItem* sender);
    void clickBuyLifeOrCoin(eng::MenuItem* sender);
    void clickBottomButton(eng::MenuItem* sender);
    // A confirmed purchase (the purchase dialog's "yes").
    void useCoinBuyCallBack(eng::Node* node, int kind) override;
    void loadHelloWorldAd(float dt);

    void onVisibleSizeChanged(eng::Size visibleSize) override;

    // The quantity on the lives (1) or keys (2) stepper.
    int quantity(int kind) const;

    eng::Sprite* m_shopBox = nullptr;
    std::array<eng::MenuItemImage*, 3> m_tabItems{};  // characters, lives, keys
    eng::LayerMultiplex* m_pages = nullptr;
    std::array<eng::MenuItemImage*, 3> m_manItems{};
    eng::MenuItemImage* m_lifeBuyItem = nullptr;
    eng::MenuItemImage* m_keyBuyItem = nullptr;
    // The lives keeper, held while the shop is open.
    eng::Ptr<Life> m_life;

protected:
    lifeBoxLayer() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    void initBuyPage(eng::Node* page, int kind);
    void showTab(int tab);
    void setQuantity(int kind, int q);
    void showCoinsAndKeys();
    // The second hero's purchase, once its dialog said "yes".
    void buySecondCharacter();
    void close();

    eng::Sprite* m_manPriceTag = nullptr;
    bool m_closing = false;
};
