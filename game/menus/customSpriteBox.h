// customSpriteBox: the small yes/no dialog used wherever keys or coins are
// spent: opening a locked adventure level with a key, keys or coins short,
// confirming a purchase with coins (in the shop, and the revive in a level).
//
// A dialog is its box picture with its buttons as children. The caller
// places it (at the screen's centre) and adds it to its own layer; the
// dialog acts on the keys, coins, lives and open levels, then removes
// itself. It claims no touches of its own: touches outside its buttons
// reach what lies beneath.
//
// Soundness: a key is only ever spent on a level that is still locked and
// when one is held; a dialog whose owner button has left the screen closes
// itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

namespace eng {
class MenuItem;
class MenuItemImage;
}  // namespace eng

class customSpriteBox : public eng::Sprite {
public:
    // Purchase types of the coin dialogs.
    static constexpr int kBuyLives = 1;
    static constexpr int kBuyKeys = 2;
    static constexpr int kBuyRevive = 3;
    static constexpr int kBuyCharacter = 4;
    // Highest level a key can open.
    static constexpr int kLastLevel = 32;

    // Each returns the dialog, or nullptr when the picture cannot be loaded.
    // `owner` is the level button of the world map, or nullptr from the
    // level-failed screen (which is then the dialog's parent).
    static customSpriteBox* createSureKeyUnlock(const char* picture, int level, eng::Sprite* owner);
    static customSpriteBox* createKeyNotEnough(const char* picture, eng::Sprite* owner);
    static customSpriteBox* createSureCoinBuy(const char* picture, int type);
    static customSpriteBox* createCoinNotEnough(const char* picture, int type);

    bool initSureKeyUnlock(int level);
    bool initKeyNotEnough();
    bool initSureCoinBuy(int type);
    bool initCoinNotEnough(int type);
    // Two lines of words on the panel (what is bought and for how much, ...).
    void addWords(const std::string& first, const std::string& second);

    // --- button callbacks ------------------------------------------------------------
    void yesSureKeyUnlockCallback(eng::MenuItem* sender);
    void closeSureKeyUnlockCallback(eng::MenuItem* sender);
    void yesKeyCallback(eng::MenuItem* sender);
    void closeKeyCallback(eng::MenuItem* sender);
    void yesSureCoinCallback(eng::MenuItem* sender);
    void closeSureCoinCallback(eng::MenuItem* sender);
    void closeCoinCallback(eng::MenuItem* sender);
    // The delayed end of a confirmed coin purchase.
    void removeObjectCallBack(eng::Node* node, int type);

    // The dialogs open in the running scene, newest last (for traces).
    static std::vector<customSpriteBox*> openDialogs();

    eng::Ptr<eng::Sprite> m_owner;

    void onEnter() override;
    void onExit() override;
    ~customSpriteBox() override;

protected:
    customSpriteBox() = default;

private:
    static customSpriteBox* createWithPicture(const char* picture, const char* name);
    eng::MenuItemImage* addButton(const char* normal, const char* pressed, int data,
                                  void (customSpriteBox::*callback)(eng::MenuItem*));
    // close, yes and no, laid out as every dialog has them.
    void addCloseButton(int data, void (customSpriteBox::*callback)(eng::MenuItem*));
    void addYesNoButtons(int yesData, void (customSpriteBox::*yes)(eng::MenuItem*), int noData,
                         void (customSpriteBox::*no)(eng::MenuItem*));
    void close();
    void watchOwner(float dt);
    bool m_closing = false;   // a purchase confirmed: the buttons are done
};
