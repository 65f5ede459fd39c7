// The shop: its prices, the steppers and their saved quantities, buying lives
// and keys with coins, buying and choosing characters, closing.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "MenuHarness.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerMultiplex.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DiskSyncs.h"
#include "engine/storage/KeyValueStore.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/CCSelectMenu.h"
#include "game/menus/Life.h"
#include "game/menus/ScreenFlow.h"
#include "game/menus/ShopPrices.h"
#include "game/menus/customSpriteBox.h"
#include "game/menus/lifeBoxLayer.h"

namespace {

// Lives rise by 100 a step up to 900 for five, then by 50. Keys rise by 1000 up to 5000 for five,
// then by 500. Quantities count from 1, hence the q - 1.
TEST(ShopPrices, FollowThePriceTable) {
    const int lives[10] = {500, 600, 700, 800, 900, 950, 1000, 1050, 1100, 1150};
    const int keys[10] = {1000, 2000, 3000, 4000, 5000, 5500, 6000, 6500, 7000, 7500};
    for (int q = 1; q <= 10; ++q) {
        EXPECT_EQ(shopPrices::lives(q), lives[q - 1]) << q;
        EXPECT_EQ(shopPrices::keys(q), keys[q - 1]) << q;
    }
}

class Shop : public MenuHarness {
protected:
    // The shop opens over a running screen and returns to it, so each test starts with the mode
    // select in place.
    void SetUp() override {
        MenuHarness::SetUp();
        showSelectMenu();
    }
    // Opens the shop over the mode select on `tab` and returns it.
    lifeBoxLayer* open(int tab) {
        // The shop is a direct child of the new scene, which runs only after the frame.
        EXPECT_TRUE(screenFlow::openShop(tab));
        step();
        for (eng::Node* child : eng::Director::instance().runningScene()->children())
            if (auto* shop = dynamic_cast<lifeBoxLayer*>(child)) return shop;
        ADD_FAILURE() << "no shop on the screen";
        return nullptr;
    }
    // Presses "yes" on the newest dialog.
    static void pressDialogYes() {
        // ASSERT macros return from the function they stand in, which is why this helper is void.
        ASSERT_FALSE(customSpriteBox::openDialogs().empty());
        for (eng::Node* menu : customSpriteBox::openDialogs().back()->children())
            for (eng::Node* item : menu->children())
                if (auto* button = dynamic_cast<eng::MenuItem*>(item); button && button->name() == "yes") {
                    button->activate();
                    return;
                }
        ADD_FAILURE() << "the dialog has no yes";
    }
    // The two buttons sit in a menu inside the buy button itself. Any kind other than kBuyLife
    // means the keys. at() throws if a button is missing.
    eng::MenuItem* stepper(lifeBoxLayer* shop, int kind, bool up) {
        eng::MenuItemImage* buy = kind == lifeBoxLayer::kBuyLife ? shop->m_lifeBuyItem : shop->m_keyBuyItem;
        std::vector<eng::MenuItem*> found;
        for (eng::Node* menu : buy->children())
            for (eng::Node* item : menu->children())
                if (auto* button = dynamic_cast<eng::MenuItem*>(item)) found.push_back(button);
        return found.at(up ? 1 : 0);  // down first, then up
    }
    // The labels are tagged 100 * kind + which, where 1 is the quantity and 2 its price. The label
    // must exist, as the cast is not checked.
    std::string label(lifeBoxLayer* shop, int kind, int which) {
        eng::MenuItemImage* buy = kind == lifeBoxLayer::kBuyLife ? shop->m_lifeBuyItem : shop->m_keyBuyItem;
        return dynamic_cast<eng::LabelBMFont*>(buy->getChildByTag(100 * kind + which))->getString();
    }
};

TEST_F(Shop, OpensOnTheTabItWasAskedFor) {
    // Tab numbers are not page indexes: 1, 2 and 4 lead to pages 0, 1 and 2.
    for (auto [tab, page] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{4, 2}}) {
        lifeBoxLayer* shop = open(tab);
        EXPECT_EQ(shop->m_pages->enabledIndex(), std::size_t(page)) << tab;
        EXPECT_FALSE(shop->m_tabItems[std::size_t(page)]->getChildByTag(100)->isVisible());
        // Closed on every round, so that the next tab opens from the mode select again.
        shop->menuCloseCallback(nullptr);
        step();
        EXPECT_EQ(runningScreen(), CCSelectMenu::kClassName);
    }
}

TEST_F(Shop, SteppersStayWithinOneToTenAndRememberTheirQuantity) {
    lifeBoxLayer* shop = open(shopTab::kKeys);
    // The quantity starts at 1, so a step down must change nothing.
    stepper(shop, lifeBoxLayer::kBuyKey, false)->activate();
    EXPECT_EQ(label(shop, lifeBoxLayer::kBuyKey, 1), "1");
    EXPECT_EQ(label(shop, lifeBoxLayer::kBuyKey, 2), "1000");
    // Nine steps reach 10 and the other three are ignored. The button is looked up afresh for each
    // press.
    for (int i = 0; i < 12; ++i) stepper(shop, lifeBoxLayer::kBuyKey, true)->activate();
    EXPECT_EQ(label(shop, lifeBoxLayer::kBuyKey, 1), "10");
    EXPECT_EQ(label(shop, lifeBoxLayer::kBuyKey, 2), "7500");
    // Saved while the shop is still open, with no purchase made.
    EXPECT_EQ(saved("StayKey"), "10");
    // A stored quantity outside the steppers' range is brought back into it.
    save("StayLife", "25");
    // The stored quantity is read when a shop is built, so it takes a new shop to see the 25
    // become 10.
    shop = open(shopTab::kLives);
    EXPECT_EQ(shop->quantity(lifeBoxLayer::kBuyLife), 10);
    EXPECT_EQ(label(shop, lifeBoxLayer::kBuyLife, 2), "1150");
}

TEST_F(Shop, BuyingLivesSpendsTheCoinsAddsTheLivesAndCloses) {
    save("COIN", "1000");
    const int before = lives();
    lifeBoxLayer* shop = open(shopTab::kLives);
    stepper(shop, lifeBoxLayer::kBuyLife, true)->activate();
    stepper(shop, lifeBoxLayer::kBuyLife, true)->activate();
    // Two steps up from 1 make three lives, priced at 700, which leaves 300 of the 1000 coins.
    EXPECT_EQ(label(shop, lifeBoxLayer::kBuyLife, 2), "700");
    shop->useCoinBuyCallBack(nullptr, lifeBoxLayer::kBuyLife);
    step();
    EXPECT_EQ(saved("COIN"), "300");
    EXPECT_EQ(lives(), before + 3);
    EXPECT_EQ(runningScreen(), CCSelectMenu::kClassName);
    // The bar of the screen beneath shows the new count of coins.
    EXPECT_EQ(Life::getLife()->coinLabel()->getString(), "300");
    // The quantity outlives the purchase: a new shop opens on 3, not on 1.
    EXPECT_EQ(open(shopTab::kLives)->quantity(lifeBoxLayer::kBuyLife), 3);
}

TEST_F(Shop, BuyingKeysAddsThemAndAPurchaseBeyondTheCoinsIsRefused) {
    save("COIN", "2500");
    save("KEY", "1");
    lifeBoxLayer* shop = open(shopTab::kKeys);
    stepper(shop, lifeBoxLayer::kBuyKey, true)->activate();  // 2 keys, 2000
    shop->useCoinBuyCallBack(nullptr, lifeBoxLayer::kBuyKey);
    step();
    EXPECT_EQ(saved("COIN"), "500");
    EXPECT_EQ(saved("KEY"), "3");
    shop = open(shopTab::kKeys);
    // The remembered quantity is still 2, costing 2000 against the 500 coins left. A refusal must
    // leave both counts as they were.
    shop->useCoinBuyCallBack(nullptr, lifeBoxLayer::kBuyKey);
    step();
    EXPECT_EQ(saved("COIN"), "500");
    EXPECT_EQ(saved("KEY"), "3");
}

TEST_F(Shop, TheSecondCharacterIsBoughtOnceThenChosenAndTheOthersAreFree) {
    save("COIN", "4000");
    lifeBoxLayer* shop = open(shopTab::kCharacters);
    // The items count from 0 while SelectedMan counts from 1, so item 1 is character 2.
    eng::MenuItemImage* second = shop->m_manItems[1];
    // Child 201 shows as long as the character is not bought, and is hidden afterwards.
    ASSERT_TRUE(second->getChildByTag(201)->isVisible());
    second->activate();
    EXPECT_EQ(saved("COIN"), "4000") << "a tap only asks";
    ASSERT_EQ(customSpriteBox::openDialogs().size(), 1u);
    EXPECT_EQ(customSpriteBox::openDialogs().back()->name(), "sureCoinBuy");
    second->activate();
    EXPECT_EQ(customSpriteBox::openDialogs().size(), 1u) << "one question at a time";
    pressDialogYes();
    step(20);  // the purchase follows the "yes" after 0.2 s
    EXPECT_TRUE(customSpriteBox::openDialogs().empty());
    // The price is the whole 4000, so the free choice further down is made with no coins at all.
    EXPECT_EQ(saved("COIN"), "0");
    EXPECT_EQ(saved("JUDY"), "yes");
    EXPECT_EQ(saved("SelectedMan"), "1");  // bought, not yet chosen
    EXPECT_FALSE(second->getChildByTag(201)->isVisible());
    second->activate();
    EXPECT_EQ(saved("SelectedMan"), "2");
    // The chosen character's button is hidden, and the one chosen before it shows again.
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(shop->m_manItems[0]->isVisible());
    shop->m_manItems[2]->activate();
    EXPECT_EQ(saved("SelectedMan"), "3");
    EXPECT_EQ(saved("COIN"), "0");
}

// A purchase killed at any of its disk syncs (in a child process, so the
// test goes on) leaves the store wholly as before it or wholly as after it.
TEST_F(Shop, AKillAtAnyDiskSyncOfAPurchaseLeavesBeforeOrAfterNeverAMix) {
    // `before` and `after` are texts even for the lives, because the reopened store is read with
    // getString for all three.
    struct Case {
        const char* what;
        int tab;
        std::function<void(lifeBoxLayer*)> buy;
        const char* afterKey;  // what the coins bought: "key_life" (as a number), "KEY" or "JUDY"
        std::string before, after;
    };
    // Each purchase is called directly, with no dialog in between, and adds one: 5 lives become 6,
    // 1 key becomes 2.
    const Case cases[] = {
        {"a life", shopTab::kLives, [](lifeBoxLayer* s) { s->useCoinBuyCallBack(nullptr, lifeBoxLayer::kBuyLife); },
         "key_life", "5", "6"},
        {"a key", shopTab::kKeys, [](lifeBoxLayer* s) { s->useCoinBuyCallBack(nullptr, lifeBoxLayer::kBuyKey); },
         "KEY", "1", "2"},
        {"a character", shopTab::kCharacters,
         [](lifeBoxLayer* s) { s->useCoinBuyCallBack(nullptr, customSpriteBox::kBuyCharacter); }, "JUDY", "no",
         "yes"},
    };
    for (const Case& c : cases) {
        lifeBoxLayer* shop = open(c.tab);
        // Kept so that the result can be read from the disk and not from this process's memory.
        const std::string path = eng::store().path();
        int killedAfter = 0, killedBefore = 0;
        // Each round kills one sync later than the last, until the purchase ends before its kill
        // comes. The limit of 50 stops a loop that would never get there.
        for (int killAt = 1;; ++killAt) {
            ASSERT_LT(killAt, 50) << c.what;
            // An earlier child may have changed the file, so the starting state is written again
            // before each fork.
            eng::store().setString("COIN", "5000");
            if (std::string(c.afterKey) == "key_life") eng::store().setInteger("key_life", std::stoi(c.before));
            else eng::store().setString(c.afterKey, c.before);
            // The child works on its own copy of the shop and the store. Only what it writes to
            // disk reaches the parent, so the same `shop` serves every round.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int syncs = 0;
                eng::setDiskSyncHook([&] {
                    // SIGKILL cannot be caught, so nothing gets flushed or tidied up on the way
                    // out, as in a real kill.
                    if (++syncs == killAt) ::raise(SIGKILL);
                });
                // A child that survives the purchase leaves by _exit, which skips the exit
                // handlers and the teardown inherited from the parent.
                c.buy(shop);
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            const std::unique_ptr<eng::KeyValueStore> found = eng::KeyValueStore::open(path);
            const std::string bought = found->getString(c.afterKey), coins = found->getString("COIN");
            // A mix would be coins gone with nothing bought, or the goods there with all 5000
            // coins still in place.
            const bool before = coins == "5000" && bought == c.before;
            const bool after = coins != "5000" && bought == c.after;
            EXPECT_TRUE(before || after) << c.what << ", killed at sync " << killAt << ": " << coins << " coins, "
                                         << c.afterKey << " " << bought;
            // Not ended by a signal means the purchase made fewer than killAt syncs, so every one
            // of them has had its kill. Such a run must show the finished state.
            if (!WIFSIGNALED(status)) {
                EXPECT_TRUE(after) << c.what << ": a purchase run to its end is saved";
                break;
            }
            (after ? killedAfter : killedBefore)++;
        }
        // Without at least one kill the loop would have proved nothing.
        EXPECT_GT(killedAfter + killedBefore, 0) << c.what << ": the purchase syncs the disk";
        // The purchases closed the shop only in the children; here it is still open and has to go
        // before the next case.
        shop->menuCloseCallback(nullptr);
        step();
    }
}

// Counts at the largest number hold there instead of wrapping round.
TEST_F(Shop, CoinsAndKeysAtTheLargestCountHoldThere) {
    save("COIN", "2147483000");
    save("KEY", "2147483647");
    lifeBoxLayer* shop = open(shopTab::kKeys);
    // One key for 1000 coins: the count of keys is already full and holds, yet the coins are still
    // spent.
    shop->useCoinBuyCallBack(nullptr, lifeBoxLayer::kBuyKey);
    step();
    EXPECT_EQ(saved("KEY"), "2147483647");
    EXPECT_EQ(saved("COIN"), "2147482000");

    writeMap("Level1.tmx", flatGround());
    // Seven below the largest int, so the ten coins added would pass it by three.
    save("COIN", "2147483640");
    CCGameLayer* level = startLevel(1, 1);
    level->addCoinNumber(10);   // a coin block's coins
    step();
    EXPECT_EQ(saved("COIN"), "2147483647");
}

TEST_F(Shop, EscapeClosesTheShop) {
    open(shopTab::kCharacters);
    // Escape reaches the game as KeyCode::Back.
    eng::Director::instance().injectKey(eng::KeyCode::Back, true);
    eng::Director::instance().injectKey(eng::KeyCode::Back, false);
    step(2);
    EXPECT_EQ(runningScreen(), CCSelectMenu::kClassName);
}

}  // namespace
