/*
 * Runs the shop: a box with three tabs that switch between a page of heroes, one of lives and one
 * of keys. scene() creates the layer and calls initCommon, which builds the tabs before the pages
 * because showing a page also updates the tabs. A tap on a buy button spends nothing; it compares
 * price and coins and opens a dialog, and the confirmed purchase comes back through
 * useCoinBuyCallBack, which checks again and changes the stored values in one transaction. The
 * chosen quantity lives in a label's text and is saved alongside. Coin and key labels belong to
 * the shared Life object and are refreshed from the saved values.
 */
#include "game/menus/lifeBoxLayer.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerMultiplex.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/SavedValues.h"
#include "game/app/SavedText.h"
#include "game/menus/Dialogs.h"
#include "game/menus/customSpriteBox.h"
#include "game/menus/Life.h"
#include "game/menus/SnapshotOverlay.h"
#include "game/menus/MenuParts.h"
#include "game/menus/ShopPrices.h"
#include "game/menus/ScreenFlow.h"

namespace {

// Layout, as fractions of the window, the box (bw, bh) and the pictures.
constexpr float kBoxX = 0.5f, kBoxY = 0.6f;      // of the window
// Places the top edge of the close button, not its centre. With a box 400 high and a button 60
// high the centre is at 350 and the top at 380, which is 0.95 of 400.
constexpr float kCloseY = 0.95f;                 // of the box height, less half the button
constexpr float kTabY[3] = {0.72f, 0.52f, 0.12f};  // characters, lives, keys; x = bw
constexpr float kManIndexX = 0.475f, kManIndexY = 0.4f;
constexpr float kChooseX[3] = {0.1625f, 0.5f, 0.8375f};  // of the characters picture's width
constexpr float kCaptionY = 0.6f, kPanelY = 0.35f;
// Leaves a tenth of the button's width free at the right: on a panel 500 wide a button 100 wide is
// centred at 440 and ends at 490.
constexpr float kBuyFromRight = 0.6f;            // buy button x = panel width - 0.6 x its width
constexpr float kBuyCoinX = 0.65f;               // coin on the buy button, of the coin's width
// Negative because the arrows and the quantity are children of the buy button but stand to its
// left. For a button 100 wide, down is at -70, the number at -45 and up at -20.
constexpr float kDownX = -0.7f, kUpX = -0.2f, kQuantityX = -0.45f;  // of the buy button's width
constexpr float kPriceX = 0.65f, kPriceY = 0.4f;
constexpr float kTagCoinX = 0.8f, kTagTextX = 0.68f, kTagTextY = 0.4f;
constexpr int kTabZ = 2, kPagesZ = 1, kButtonZ = 2, kFocusZ = 100;
constexpr int kCoverTag = 100;
constexpr int kTabMenuTags[3] = {201, 202, 204};
// The same number as the first tab's tag. The two do not meet, because the price tag hangs on a
// hero button and the tabs on the box.
constexpr int kPriceTagTag = 201;
constexpr float kAdSeconds = 10;

constexpr const char* kQuantityFont = "fonts/indexKeyBig.fnt";
constexpr const char* kPriceFont = "fonts/indexKeySmall.fnt";
// The purchase type of the second hero in the coin dialogs.
constexpr int kBuyCharacter = customSpriteBox::kBuyCharacter;
constexpr int kFirstMan = 1, kSecondMan = 2, kThirdMan = 3;

// Gives the position shared by the tab buttons, their covers and the pages. A tab value that is
// neither characters nor lives lands on the keys page.
int tabIndex(int tab) { return tab == shopTab::kCharacters ? 0 : tab == shopTab::kLives ? 1 : 2; }
// Here and in price(), a kind other than kBuyLife counts as keys, so the callbacks check the kind
// before they get this far.
const SavedKey& stayKey(int kind) {
    return kind == lifeBoxLayer::kBuyLife ? savedKeys::lifeQuantity : savedKeys::keyQuantity;
}
int price(int kind, int q) { return kind == lifeBoxLayer::kBuyLife ? shopPrices::lives(q) : shopPrices::keys(q); }

}  // namespace

eng::Scene* lifeBoxLayer::scene(eng::RenderTexture* snapshot, bool flipped, int tab) {
    lifeBoxLayer* shop = create();
    if (!shop) return nullptr;
    // The box and its pages are built here and not in create(), so a shop made by create() alone
    // is still empty.
    shop->initCommon(tab);
    return snapshotOverlay::scene(snapshot, flipped, shop);
}

lifeBoxLayer* lifeBoxLayer::create() { return eng::makeAutoreleased<lifeBoxLayer>(); }

bool lifeBoxLayer::init() {
    if (!eng::Layer::init()) return false;
    setName(kClassName);
    return true;
}

void lifeBoxLayer::initCommon(int tab) {
    m_shopBox = eng::Sprite::create("shop/shopbox.png");
    addChild(m_shopBox);
    // No tab exists yet, so this first pass fits the box alone; the call after showIndex repeats
    // it with the tabs' overhang counted.
    onVisibleSizeChanged(menus::windowSize());
    const eng::Size box = m_shopBox->contentSize();

    eng::MenuItemImage* close = menus::addButton(m_shopBox, "shop/close1.png", "shop/close2.png",
                                                 [this](eng::MenuItem* s) { menuCloseCallback(s); }, {}, kTabZ);
    close->setPosition(box.width, kCloseY * box.height - close->contentSize().height / 2);
    m_life = Life::getLife();

    // Callbacks, icons, names, kTabY, kTabMenuTags and the pages in showIndex all follow one
    // order: characters, lives, keys. A change to one needs the same change in the others and in
    // tabIndex.
    const eng::MenuItem::Callback go[3] = {[this](eng::MenuItem* s) { goManItem(s); },
                                           [this](eng::MenuItem* s) { goLifeItem(s); },
                                           [this](eng::MenuItem* s) { goKeyItem(s); }};
    const char* icons[3] = {"shop/itemman.png", "shop/itemlife.png", "shop/itemkey.png"};
    const char* kTabNames[3] = {"heroes", "lives", "keys"};
    for (int i = 0; i < 3; ++i) {
        eng::MenuItemImage* item = menus::addButton(m_shopBox, "shop/itemButton.png", "shop/itemButton.png", go[i],
                                                    {box.width, kTabY[i] * box.height}, kTabZ, 0, kTabMenuTags[i]);
        item->setName(kTabNames[i]);
        // Also adds the cover that showTab looks for, so it has to be done before showIndex.
        addItem(item, icons[i]);
        m_tabItems[std::size_t(i)] = item;
    }
    showIndex(tab);
    onVisibleSizeChanged(menus::windowSize());  // now that the tabs are there

    schedule("loadHelloWorldAd", [this](float dt) { loadHelloWorldAd(dt); }, kAdSeconds);

    // The targets are gathered by a callback, so they follow what is on screen when it is called.
    // While a dialog is open only its buttons are offered, and the shop's own stay out of reach of
    // the focus.
    eng::MenuFocus* focus = eng::MenuFocus::create([this] {
        std::vector<eng::MenuFocus::Target> targets;
        if (!menus::addOpenDialogFocusTargets(targets)) eng::MenuFocus::addMenuItems(m_shopBox, targets);
        return targets;
    });
    // Back answers an open dialog "no", else closes the shop like its close button.
    focus->setBack([this] {
        if (!menus::answerOpenDialogNo()) this->close();
    });
    addChild(focus, kFocusZ);

    // Touches outside the box stop at the shop.
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from listeners further down.
    // The shop's buttons are drawn above this layer, so by scene graph priority they are asked
    // first.
    touches->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
}

void lifeBoxLayer::onVisibleSizeChanged(eng::Size w) {
    // The layer exists before initCommon has made the box, and a size change in that time has
    // nothing to place.
    if (!m_shopBox) return;
    const eng::Rect safe = menus::safeArea();
    m_shopBox->setPosition(safe.minX() + kBoxX * safe.size.width, kBoxY * w.height);
    // The tabs stand half out of the box's right side; where box and tabs are
    // wider than the screen (a 4:3 tablet) they are made smaller to fit.
    const float overhang = m_tabItems[0] ? m_tabItems[0]->contentSize().width / 2 : 0;
    // The tabs stick out on one side only, but the box is centred, so the overhang is counted
    // twice to keep the right side on screen. A box 900 wide with tabs 120 wide needs 1020: a safe
    // width of 960 scales it to about 0.94, and one of 1136 leaves it at 1.
    const float width = m_shopBox->contentSize().width + 2 * overhang;
    m_shopBox->setScale(width > safe.size.width ? safe.size.width / width : 1.0f);
}

void lifeBoxLayer::addItem(eng::MenuItemImage* tabButton, const char* icon) {
    const eng::Size t = tabButton->contentSize();
    eng::Sprite* picture = eng::Sprite::create(icon);
    picture->setPosition(t.width / 2, t.height / 2);
    tabButton->addChild(picture, 1);
    eng::Sprite* cover = eng::Sprite::create("shop/itemButton_lock.png");
    cover->setPosition(t.width / 2, t.height / 2);
    // At z 0 the cover lies over the button's picture but under the icon at z 1, so the icon stays
    // clear on a tab that is not shown.
    tabButton->addChild(cover, 0, kCoverTag);
}

void lifeBoxLayer::showIndex(int tab) {
    eng::Layer* pages[3] = {eng::Layer::create(), eng::Layer::create(), eng::Layer::create()};
    // The pages are filled before the first showTab. Building them also sets the members that the
    // later callbacks use, whichever tab is shown first.
    initBuyMan(pages[0]);
    initBuyLife(pages[1]);
    initBuyKey(pages[2]);
    m_pages = eng::LayerMultiplex::create({pages[0], pages[1], pages[2]});
    m_shopBox->addChild(m_pages, kPagesZ);
    showTab(tab);
}

void lifeBoxLayer::showTab(int tab) {
    // For the lives tab this is 1, so the covers of tabs 0 and 2 show and the one of tab 1 is
    // hidden.
    const int shown = tabIndex(tab);
    for (int i = 0; i < 3; ++i)
        if (eng::Node* cover = m_tabItems[std::size_t(i)]->getChildByTag(kCoverTag)) cover->setVisible(i != shown);
    m_pages->switchTo(std::size_t(shown));
}

void lifeBoxLayer::goManItem(eng::MenuItem*) { showTab(shopTab::kCharacters); }
void lifeBoxLayer::goLifeItem(eng::MenuItem*) { showTab(shopTab::kLives); }
void lifeBoxLayer::goKeyItem(eng::MenuItem*) { showTab(shopTab::kKeys); }

// --- characters -------------------------------------------------------------------------

void lifeBoxLayer::initBuyMan(eng::Node* page) {
    const eng::Size box = m_shopBox->contentSize();
    eng::Sprite* men = eng::Sprite::create("shop/manIndex.png");
    men->setPosition(kManIndexX * box.width, kManIndexY * box.height);
    page->addChild(men);
    const float mw = men->contentSize().width;
    // The hero's number, 1 to 3, goes along as the button's data and comes back in
    // clickBottomButton; the array index is one less.
    for (int man = kFirstMan; man <= kThirdMan; ++man)
        m_manItems[std::size_t(man - 1)] =
            menus::addButton(men, "shop/selected.png", "shop/selected.png",
                             [this](eng::MenuItem* s) { clickBottomButton(s); }, {kChooseX[man - 1] * mw, 0}, kButtonZ,
                             man);
    for (int man = kFirstMan; man <= kThirdMan; ++man) m_manItems[std::size_t(man - 1)]->setName("hero" + std::to_string(man));
    eng::MenuItemImage* second = m_manItems[1];
    m_manPriceTag = spriteAddTxt("shop/buyMan.png", std::to_string(shopPrices::kSecondCharacter).c_str(), 1);
    m_manPriceTag->setPosition(second->contentSize().width / 2, second->contentSize().height / 2);
    second->addChild(m_manPriceTag, 1, kPriceTagTag);
    // The price shows only while the second hero is unsold; buySecondCharacter hides it on the
    // spot, and this line does so at later openings.
    m_manPriceTag->setVisible(!saved::yes(savedKeys::secondManBought));
    setSelectMan(saved::number(savedKeys::selectedMan));
}

// The tag comes back without a parent, so the caller has to place it and add it. The coin is
// placed by its own width and the text by the tag's width.
eng::Sprite* lifeBoxLayer::spriteAddTxt(const char* picture, const char* text, int) {
    eng::Sprite* tag = eng::Sprite::create(picture);
    const eng::Size t = tag->contentSize();
    eng::Sprite* coin = eng::Sprite::create("shop/coinIndexCoin.png");
    coin->setPosition(kTagCoinX * coin->contentSize().width, 0.5f * t.height);
    tag->addChild(coin);
    menus::addLabel(tag, text, "fonts/buyManMoney.fnt", {kTagTextX * t.width, kTagTextY * t.height});
    return tag;
}

void lifeBoxLayer::setSelectMan(int man) {
    // A number outside 1 to 3 changes nothing, so on a freshly built page all three buttons stay
    // visible.
    if (man < kFirstMan || man > kThirdMan) return;
    // The button of the chosen hero is the hidden one, which leaves only the other two to tap.
    // This changes the look alone; saving the choice is up to clickBottomButton.
    for (int i = kFirstMan; i <= kThirdMan; ++i) m_manItems[std::size_t(i - 1)]->setVisible(i != man);
}

void lifeBoxLayer::clickBottomButton(eng::MenuItem* sender) {
    const int man = sender->userInt();
    // An unsold second hero leaves through one of the two dialogs and is not selected. Once sold,
    // a tap on it falls through to the selection below like the others.
    if (man == kSecondMan && !saved::yes(savedKeys::secondManBought)) {
        const int coins = saved::number(savedKeys::coin);
        if (coins < shopPrices::kSecondCharacter) {
            menus::openCoinShortage(this, kBuyCharacter, shopPrices::kSecondCharacter - coins);
            return;
        }
        // Asked first, as every purchase is; "yes" buys it (useCoinBuyCallBack).
        menus::openCoinPurchase(this, kBuyCharacter, "the second hero", shopPrices::kSecondCharacter);
        return;
    }
    if (man < kFirstMan || man > kThirdMan) return;
    // Saved at once, without a confirmation, since choosing a hero that is available costs
    // nothing.
    saved::setNumber(savedKeys::selectedMan, man);
    setSelectMan(man);
}

void lifeBoxLayer::buySecondCharacter() {
    const int coins = saved::number(savedKeys::coin);
    // Checked again when the purchase completes: coins never go below zero.
    if (saved::yes(savedKeys::secondManBought) || coins < shopPrices::kSecondCharacter) return;
    // The coins and the character change hands together or not at all.
    eng::store().transaction([&] {
        saved::addToNumber(savedKeys::coin, -shopPrices::kSecondCharacter);
        saved::setText(savedKeys::secondManBought, "yes");
    });
    showCoinsAndKeys();
    // The selection is left alone and the shop stays open, so the player can choose the new hero
    // with the next tap.
    m_manPriceTag->setVisible(false);  // bought, not yet chosen
}

// --- lives and keys ------------------------------------------------------------------------

void lifeBoxLayer::initBuyLife(eng::Node* page) { initBuyPage(page, kBuyLife); }
void lifeBoxLayer::initBuyKey(eng::Node* page) { initBuyPage(page, kBuyKey); }

// One builder serves both pages; the kind picks the pictures, the member that keeps the buy
// button, and the data on the buttons.
void lifeBoxLayer::initBuyPage(eng::Node* page, int kind) {
    const bool lives = kind == kBuyLife;
    const eng::Size box = m_shopBox->contentSize();
    eng::Sprite* caption = eng::Sprite::create(lives ? "shop/lifeIndexTxt.png" : "shop/keyIndexTxt.png");
    caption->setPosition(0.5f * box.width, kCaptionY * box.height);
    page->addChild(caption);
    eng::Sprite* panel = eng::Sprite::create("shop/indexBox.png");
    panel->setPosition(0.5f * box.width, kPanelY * box.height);
    page->addChild(panel);
    const eng::Size p = panel->contentSize();
    eng::Sprite* icon = eng::Sprite::create(lives ? "shop/itemlife.png" : "shop/itemkey.png");
    icon->setPosition(icon->contentSize().width, 0.5f * p.height);
    panel->addChild(icon);

    eng::MenuItemImage* buy = menus::addButton(panel, "shop/Buy1.png", "shop/Buy2.png",
                                               [this](eng::MenuItem* s) { clickBuyLifeOrCoin(s); }, {}, kButtonZ, kind);
    buy->setPosition(p.width - kBuyFromRight * buy->contentSize().width, 0.5f * p.height);
    eng::Sprite* coin = eng::Sprite::create("shop/itemcoin.png");
    coin->setPosition(kBuyCoinX * coin->contentSize().width, 0.5f * buy->contentSize().height);
    buy->addChild(coin);
    (lives ? m_lifeBuyItem : m_keyBuyItem) = buy;
    // Called once the buy button is complete, because the arrows and both labels become its
    // children and are measured by its width.
    upDownFont(buy, kind);
}

// The labels get the tags 100 * kind + 1 for the quantity and 100 * kind + 2 for the price, so
// kind 2 would use 201 and 202. quantity() and setQuantity() find them by the same sums.
void lifeBoxLayer::upDownFont(eng::MenuItemImage* buyButton, int kind) {
    const eng::Size u = buyButton->contentSize();
    menus::addButton(buyButton, "shop/down1.png", "shop/down2.png", [this](eng::MenuItem* s) { downItemBack(s); },
                     {kDownX * u.width, 0.5f * u.height}, kButtonZ, kind);
    menus::addButton(buyButton, "shop/up1.png", "shop/up2.png", [this](eng::MenuItem* s) { upItemBack(s); },
                     {kUpX * u.width, 0.5f * u.height}, kButtonZ, kind);
    // A stored quantity outside 1 to 10 is brought back into it.
    const int q = saved::number(stayKey(kind));
    menus::addLabel(buyButton, std::to_string(q), kQuantityFont, {kQuantityX * u.width, 0.5f * u.height}, kButtonZ,
                    100 * kind + 1);
    menus::addLabel(buyButton, std::to_string(price(kind, q)), kPriceFont, {kPriceX * u.width, kPriceY * u.height},
                    kButtonZ, 100 * kind + 2);
}

int lifeBoxLayer::quantity(int kind) const {
    eng::Node* buy = kind == kBuyLife ? m_lifeBuyItem : m_keyBuyItem;
    auto* label = buy ? dynamic_cast<eng::LabelBMFont*>(buy->getChildByTag(100 * kind + 1)) : nullptr;
    // The label's text is the working copy of the quantity. If the button or label is absent the
    // minimum is used, and the clamp keeps an odd text from yielding a quantity the shop does not
    // sell.
    return shopPrices::clampQuantity(label ? parseSavedInt(label->getString()) : shopPrices::kMinQuantity);
}

void lifeBoxLayer::setQuantity(int kind, int q) {
    // Clamping first keeps label, price and saved value in step: going up from 10 asks for 11, is
    // cut back to 10 and writes the same three values again.
    q = shopPrices::clampQuantity(q);
    eng::Node* buy = kind == kBuyLife ? m_lifeBuyItem : m_keyBuyItem;
    if (auto* label = dynamic_cast<eng::LabelBMFont*>(buy->getChildByTag(100 * kind + 1)))
        label->setString(std::to_string(q));
    if (auto* label = dynamic_cast<eng::LabelBMFont*>(buy->getChildByTag(100 * kind + 2)))
        label->setString(std::to_string(price(kind, q)));
    // upDownFont reads this value back, so the next opening of the shop starts with the quantity
    // chosen last.
    saved::setNumber(stayKey(kind), q);
}

void lifeBoxLayer::upItemBack(eng::MenuItem* sender) {
    const int kind = sender->userInt();
    // The arrows only ask for one more or one less; the limits are kept by setQuantity.
    if (kind == kBuyLife || kind == kBuyKey) setQuantity(kind, quantity(kind) + 1);
}

void lifeBoxLayer::downItemBack(eng::MenuItem* sender) {
    const int kind = sender->userInt();
    if (kind == kBuyLife || kind == kBuyKey) setQuantity(kind, quantity(kind) - 1);
}

void lifeBoxLayer::clickBuyLifeOrCoin(eng::MenuItem* sender) {
    const int kind = sender->userInt();
    if (kind != kBuyLife && kind != kBuyKey) return;
    const int q = quantity(kind), cost = price(kind, q), coins = saved::number(savedKeys::coin);
    // Having exactly the price is enough. With 30 coins and a cost of 50 the shortage dialog is
    // opened for the missing 20.
    if (coins < cost) {
        menus::openCoinShortage(this, kBuyLife, cost - coins);
        return;
    }
    // Spells out the singular, so a quantity of 1 reads "1 key" and 3 reads "3 keys".
    const std::string what = kind == kBuyLife ? (q == 1 ? "1 life" : std::to_string(q) + " lives")
                                              : (q == 1 ? "1 key" : std::to_string(q) + " keys");
    // Only the kind is handed on for later; the coins stay untouched until the purchase comes back
    // to useCoinBuyCallBack.
    menus::openCoinPurchase(this, kind, what, cost);
}

void lifeBoxLayer::useCoinBuyCallBack(eng::Node*, int kind) {
    // A hero has no quantity and no label to read one from, so it leaves before the sums below.
    if (kind == kBuyCharacter) {
        buySecondCharacter();
        return;
    }
    if (kind != kBuyLife && kind != kBuyKey) return;
    // Quantity and cost are worked out afresh from the label as it stands now, so the coins taken
    // match the number handed over.
    const int q = quantity(kind), cost = price(kind, q);
    const int coins = saved::number(savedKeys::coin);
    // Checked again when the purchase completes: coins never go below zero.
    if (coins < cost) return;
    // The coins and what they bought change hands together or not at all.
    eng::store().transaction([&] {
        saved::addToNumber(savedKeys::coin, -cost);
        if (kind == kBuyLife && m_life) m_life->addLife(q);
        if (kind == kBuyKey) saved::setNumber(savedKeys::key, addToCount(saved::number(savedKeys::key), q));
    });
    // Comes after the transaction, so the labels show the new totals, and before the shop starts
    // to close. Unlike the purchase of a hero, this one ends the visit to the shop.
    showCoinsAndKeys();
    close();
}

void lifeBoxLayer::showCoinsAndKeys() {
    // The labels are only a display of saved values, so a missing Life object or label is skipped
    // and no count is lost by it.
    if (!m_life) return;
    if (eng::LabelBMFont* coins = m_life->coinLabel()) coins->setString(std::to_string(saved::number(savedKeys::coin)));
    if (eng::LabelBMFont* keys = m_life->keyLabel()) keys->setString(std::to_string(saved::number(savedKeys::key)));
}

void lifeBoxLayer::close() {
    // The close button, Back and a finished purchase can all arrive here; the flag lets just the
    // first of them close the overlay.
    if (m_closing) return;
    m_closing = true;
    screenFlow::closeOverlay();
}

void lifeBoxLayer::menuCloseCallback(eng::MenuItem*) { close(); }

void lifeBoxLayer::loadHelloWorldAd(float) { menus::tellHost("showLongTimeUnControlAd"); }
