/*
 * Builds the small confirmation dialogs and carries out what their buttons decide. A static create
 * function loads the box picture and hands it to an init function, which adds buttons carrying an
 * int that the callbacks read back from the sender. Unlocking a level spends the key here, while a
 * confirmed coin purchase waits a moment and is then passed to the parent, either the game layer
 * or a shop, which does the buying. Both paths end in close(), which takes the dialog off its
 * parent. Dialogs on stage are also listed in g_open, which onEnter and onExit keep up to date.
 */
#include "game/menus/customSpriteBox.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "game/app/CCGlobal.h"
#include "game/app/LevelNumbers.h"
#include "game/app/SavedValues.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/CoinPurchaser.h"
#include "game/menus/FailLayer.h"
#include "game/menus/Life.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuParts.h"
#include "game/menus/ScreenFlow.h"

namespace {

constexpr int kButtonZ = 1;
// The negative z puts the dimming behind the box picture itself, and the tag lets onEnter see that
// it is already there.
constexpr int kDimZ = -1, kDimTag = 7001;
constexpr eng::Color4 kDimColor{0, 0, 0, 110};
// The close button's centre stands this far inside the panel's top-right corner, in button sizes.
constexpr float kCloseInset = 0.75f;
// The two lines of words the game writes on a dialog, as fractions of its height.
constexpr float kFirstLineY = 0.58f, kSecondLineY = 0.455f;
constexpr const char* kWordsFont = "fonts/dialogText.fnt";
constexpr float kYesNoX = 0.7f;      // of the yes / no picture's width, from the centre
constexpr float kYesNoY = 0.25f;     // of the box height
constexpr float kShopDelay = 0.2f;   // s between a shop purchase's "yes" and the purchase
constexpr float kReviveDelay = 0.8f; // s between the revive's "yes" and the revive
constexpr int kSandWorld = 2;        // its level numbers sit lower in the button
constexpr float kSandLabelX = 0.3f, kSandLabelY = 0.4f;

constexpr const char* kClose = "shop/close1.png";
constexpr const char* kClosePressed = "shop/close2.png";
constexpr const char* kYes = "game/yes3.png";
constexpr const char* kYesPressed = "game/yes4.png";
constexpr const char* kNo = "game/no1.png";
constexpr const char* kNoPressed = "game/no2.png";
constexpr const char* kWatchKey = "watchOwner";

// Plain pointers in the order the dialogs entered. They stay valid because onExit and the
// destructor both take the dialog out.
std::vector<customSpriteBox*> g_open;

// Spends one key when a locked level 1 to 32 can be opened with it; false
// (and nothing changed) otherwise.
bool spendKeyOn(int level) {
    const int keys = saved::number(savedKeys::key);
    // All refusals come before the first write, so a failed call leaves both the level and the key
    // count as they were. With 3 keys and level 5 locked, level 5 becomes "yes" and 2 keys remain;
    // a second call for level 5 is refused and costs nothing.
    if (level < 1 || level > customSpriteBox::kLastLevel || saved::yes(savedKeys::levelOpen, level) || keys < 1)
        return false;
    saved::setText(savedKeys::levelOpen, level, "yes");
    saved::setNumber(savedKeys::key, keys - 1);
    return true;
}

// The revive offer of the level this dialog stands in, shown again.
void showReviveOfferUnder(eng::Node* dialog) {
    CCGameLayer* game = CCGameLayer::getLayerInstance();
    // The dialog must stand directly in the current game layer and the offer must still exist;
    // otherwise nothing is shown.
    if (game && game == dialog->parent() && game->m_reliveBox) game->m_reliveBox->setVisible(true);
}

}  // namespace

// Erasing an entry that onExit has already removed does nothing, so the two can both run.
customSpriteBox::~customSpriteBox() { g_open.erase(std::remove(g_open.begin(), g_open.end(), this), g_open.end()); }

// The box takes the size of its picture, and the buttons and words are later placed by that size.
// The returned dialog is autoreleased, so the caller has to add it to a parent or retain it to
// keep it.
customSpriteBox* customSpriteBox::createWithPicture(const char* picture, const char* name) {
    eng::Texture* texture = eng::TextureCache::instance().addImage(picture);
    if (!texture) return nullptr;
    auto* box = new customSpriteBox();
    box->init(texture, eng::Rect(eng::Vec2(), texture->contentSize()));
    box->setName(name);
    box->autorelease();
    return box;
}

customSpriteBox* customSpriteBox::createSureKeyUnlock(const char* picture, int level, eng::Sprite* owner) {
    customSpriteBox* box = createWithPicture(picture, "sureKeyUnlock");
    if (!box) return nullptr;
    // Set before the dialog enters the stage, because onEnter starts watching the owner only if
    // there is one by then.
    box->m_owner = owner;
    box->initSureKeyUnlock(level);
    return box;
}

customSpriteBox* customSpriteBox::createKeyNotEnough(const char* picture, eng::Sprite* owner) {
    customSpriteBox* box = createWithPicture(picture, "keyNotEnough");
    if (!box) return nullptr;
    box->m_owner = owner;
    box->initKeyNotEnough();
    return box;
}

customSpriteBox* customSpriteBox::createSureCoinBuy(const char* picture, int type) {
    customSpriteBox* box = createWithPicture(picture, "sureCoinBuy");
    if (!box) return nullptr;
    box->initSureCoinBuy(type);
    return box;
}

customSpriteBox* customSpriteBox::createCoinNotEnough(const char* picture, int type) {
    customSpriteBox* box = createWithPicture(picture, "coinNotEnough");
    if (!box) return nullptr;
    box->initCoinNotEnough(type);
    return box;
}

// --- layout ------------------------------------------------------------------------------

eng::MenuItemImage* customSpriteBox::addButton(const char* normal, const char* pressed, int data,
                                               void (customSpriteBox::*callback)(eng::MenuItem*)) {
    // The wrapper tests m_closing at the moment of the tap, so once a purchase is confirmed or the
    // dialog is closing, none of its buttons reaches its callback.
    eng::MenuItemImage* button = addMenuButton(this, normal, pressed, kButtonZ, [this, callback](eng::MenuItem* sender) {
        if (!m_closing) (this->*callback)(sender);
    });
    // The callbacks are shared between dialogs and learn the level or purchase type from this
    // number.
    button->setUserInt(data);
    return button;
}

void customSpriteBox::addCloseButton(int data, void (customSpriteBox::*callback)(eng::MenuItem*)) {
    const eng::Size box = contentSize();
    eng::MenuItemImage* close = addButton(kClose, kClosePressed, data, callback);
    const eng::Size c = close->contentSize();
    // Inside the panel, so it covers nothing beside the dialog.
    close->setPosition(box.width - kCloseInset * c.width, box.height - kCloseInset * c.height);
}

void customSpriteBox::addWords(const std::string& first, const std::string& second) {
    const eng::Size box = contentSize();
    menus::addLabel(this, first, kWordsFont, {box.width / 2, kFirstLineY * box.height});
    menus::addLabel(this, second, kWordsFont, {box.width / 2, kSecondLineY * box.height});
}

void customSpriteBox::addYesNoButtons(int yesData, void (customSpriteBox::*yes)(eng::MenuItem*), int noData,
                                      void (customSpriteBox::*no)(eng::MenuItem*)) {
    const eng::Size box = contentSize();
    eng::MenuItemImage* yesButton = addButton(kYes, kYesPressed, yesData, yes);
    // The two buttons mirror each other about the centre. On a box 600 wide with buttons 100 wide,
    // yes is centred at 370 and no at 230, which leaves a gap of 40 between them.
    yesButton->setPosition(0.5f * box.width + kYesNoX * yesButton->contentSize().width, kYesNoY * box.height);
    eng::MenuItemImage* noButton = addButton(kNo, kNoPressed, noData, no);
    noButton->setPosition(0.5f * box.width - kYesNoX * noButton->contentSize().width, kYesNoY * box.height);
}

bool customSpriteBox::initSureKeyUnlock(int level) {
    addCloseButton(0, &customSpriteBox::closeSureKeyUnlockCallback);
    // The level travels on the yes button alone; the close and no buttons share a callback that
    // ignores its sender.
    addYesNoButtons(level, &customSpriteBox::yesSureKeyUnlockCallback, 0, &customSpriteBox::closeSureKeyUnlockCallback);
    return true;
}

bool customSpriteBox::initKeyNotEnough() {
    addCloseButton(1, &customSpriteBox::closeKeyCallback);
    addYesNoButtons(shopTab::kKeys, &customSpriteBox::yesKeyCallback, 1, &customSpriteBox::closeKeyCallback);
    return true;
}

bool customSpriteBox::initSureCoinBuy(int type) {
    // The type goes on the close and no buttons too, since declining a revive has to bring the
    // revive offer back.
    addCloseButton(type, &customSpriteBox::closeSureCoinCallback);
    addYesNoButtons(type, &customSpriteBox::yesSureCoinCallback, type, &customSpriteBox::closeSureCoinCallback);
    return true;
}

bool customSpriteBox::initCoinNotEnough(int type) {
    // Being short of coins leaves nothing to confirm, so this dialog has only its close button.
    addCloseButton(type, &customSpriteBox::closeCoinCallback);
    return true;
}

// --- the key dialogs -----------------------------------------------------------------------

void customSpriteBox::yesSureKeyUnlockCallback(eng::MenuItem* sender) {
    const int level = sender->userInt();
    // No owner means the number on the button is the level just lost, so the key goes to the next
    // one: losing 7 tries to open 8. Losing 32 tries 33, which spendKeyOn refuses, and the dialog
    // closes with no key spent.
    if (!m_owner) {
        // From the failed screen: the level after the one just lost.
        if (spendKeyOn(level + 1)) {
            if (auto* fail = dynamic_cast<FailLayer*>(parent())) fail->replaceIamge();
            if (CCGameLayer* game = CCGameLayer::getLayerInstance(); game && game->m_keyLabel)
                game->m_keyLabel->setString(std::to_string(saved::number(savedKeys::key)));
        }
        close();
        return;
    }
    if (CCGlobal::getGlobalInstance()->m_gameMode != gameModeAdventure) return;
    if (!spendKeyOn(level)) {
        close();
        return;
    }
    // The owner button now looks like an open level of its world.
    const int style = saved::number(savedKeys::worldPage);
    // Page 2 gives "levellayer/style2_1.png" and "fonts/adventurefont2.fnt". Even an 11-character
    // int makes at most 34 characters, so both names fit in 40.
    char picture[40], font[40];
    std::snprintf(picture, sizeof picture, "levellayer/style%d_1.png", style);
    std::snprintf(font, sizeof font, "fonts/adventurefont%d.fnt", style);
    // Measured before the picture changes: the new frame is cut to the old size, so the button
    // keeps its place and extent on the map.
    const eng::Size size = m_owner->contentSize();
    if (eng::Texture* texture = eng::TextureCache::instance().addImage(picture))
        m_owner->setSpriteFrame(eng::SpriteFrame::create(texture, eng::Rect(0, 0, size.width, size.height)));
    if (eng::LabelBMFont* number =
            eng::LabelBMFont::create(std::to_string(levelInWorld(level)), font)) {
        // On a button of 100 by 100 the number stands at (30, 40) in the sand world and at (50,
        // 50) in the others.
        if (style == kSandWorld) number->setPosition(kSandLabelX * size.width, kSandLabelY * size.height);
        else number->setPosition(size.width / 2, size.height / 2);
        m_owner->addChild(number);
    }
    // The label is set from the saved count, after the key has been spent, so it shows what is
    // stored.
    if (Life::m_Life && Life::m_Life->keyLabel())
        Life::m_Life->keyLabel()->setString(std::to_string(saved::number(savedKeys::key)));
    close();
}

void customSpriteBox::closeSureKeyUnlockCallback(eng::MenuItem*) { close(); }

void customSpriteBox::yesKeyCallback(eng::MenuItem*) {
    screenFlow::openShop(shopTab::kKeys);
    close();
}

void customSpriteBox::closeKeyCallback(eng::MenuItem*) { close(); }

// --- the coin dialogs -----------------------------------------------------------------------

void customSpriteBox::yesSureCoinCallback(eng::MenuItem* sender) {
    const int type = sender->userInt();
    float delay = 0;
    // A type not listed here returns before m_closing is set, which leaves the dialog open and its
    // buttons working.
    if (type == kBuyLives || type == kBuyKeys || type == kBuyCharacter) delay = kShopDelay;
    else if (type == kBuyRevive) delay = kReviveDelay;
    else return;
    // Set before the delay starts; otherwise a second tap on yes during the wait would queue the
    // purchase twice, and a tap on no could close the dialog under it.
    m_closing = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                    eng::CallFunc::create([this, type]() { removeObjectCallBack(this, type); })));
}

void customSpriteBox::removeObjectCallBack(eng::Node*, int type) {
    // The parent is looked up only now, after the delay. If it is not the kind of layer the
    // purchase needs, nothing is bought and the dialog still closes.
    if (type == kBuyRevive) {
        CCGameLayer* game = CCGameLayer::getLayerInstance();
        if (game && game == parent()) game->relifeCompleteCallBack(this, kBuyRevive);
    } else if (auto* shop = dynamic_cast<CoinPurchaser*>(parent())) {
        shop->useCoinBuyCallBack(this, type);
    }
    close();
}

void customSpriteBox::closeSureCoinCallback(eng::MenuItem* sender) {
    // Must come before close(), because the offer is found through the dialog's parent and close()
    // takes that parent away.
    if (sender->userInt() == kBuyRevive) showReviveOfferUnder(this);
    close();
}

void customSpriteBox::closeCoinCallback(eng::MenuItem* sender) {
    if (sender->userInt() == kBuyRevive) showReviveOfferUnder(this);
    close();
}

// --- lifetime -------------------------------------------------------------------------------

void customSpriteBox::close() {
    m_closing = true;
    // Leaving the parent can release the last reference to the dialog, so callers make close()
    // their last step and touch no member after it.
    removeFromParent();
}

void customSpriteBox::watchOwner(float) {
    // An owner that is no longer running has left the stage, so there is no button left to redraw
    // as open.
    if (m_owner && !m_owner->isRunning()) close();
}

void customSpriteBox::onEnter() {
    eng::Sprite::onEnter();
    g_open.push_back(this);
    // What lies behind the dialog is dimmed (the look only: touches still reach it).
    if (!getChildByTag(kDimTag)) {
        const eng::Director& director = eng::Director::instance();
        eng::LayerColor* dim = eng::LayerColor::create(kDimColor, director.visibleSize());
        // The window's corner is converted into the box's own coordinates. A box of 400 by 200
        // centred at (480, 320) in a window starting at (0, 0) puts the dimming at (-280, -220).
        // The conversion uses the dialog's place at this moment, so the caller sets its position
        // before adding it.
        dim->setPosition(convertToNodeSpace(director.visibleOrigin()));
        addChild(dim, kDimZ, kDimTag);
    }
    if (m_owner) schedule(kWatchKey, [this](float dt) { watchOwner(dt); });
}

void customSpriteBox::onExit() {
    g_open.erase(std::remove(g_open.begin(), g_open.end(), this), g_open.end());
    eng::Sprite::onExit();
}

std::vector<customSpriteBox*> customSpriteBox::openDialogs() {
    std::vector<customSpriteBox*> open;
    // Dialogs that belong to another scene than the running one are left out, and without a
    // running scene the list is empty. The order of g_open is kept.
    eng::Scene* running = eng::Director::instance().runningScene();
    for (customSpriteBox* box : g_open)
        if (running && box->scene() == running) open.push_back(box);
    return open;
}
