// How a level ends: the pass, the failure with its revive offer and coin
// dialogs, the paid revive, the challenge run's lives, pause and exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ScreenTest.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/app/AppDelegate.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/HostTransport.h"
#include "game/app/CCGlobal.h"
#include "game/app/LocalDataUtils.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/menus/CompleteLayer.h"
#include "game/menus/ExitLayer.h"
#include "game/menus/FailLayer.h"
#include "game/menus/PauseLayer.h"
#include "game/menus/ResultLayout.h"
#include "game/menus/customSpriteBox.h"

namespace {

// The picture of a result screen's caption.
eng::Texture* captionOf(eng::Node* screen) {
    // A missing box or caption yields null, so a screen laid out differently fails the comparison
    // instead of crashing the test.
    eng::Node* box = screen->getChildByTag(resultLayout::kBoxTag);
    auto* caption = box ? dynamic_cast<eng::Sprite*>(box->getChildByTag(resultLayout::kCaptionTag)) : nullptr;
    return caption ? caption->texture() : nullptr;
}

// The buttons of a box in the order they were added (each alone in its menu).
std::vector<eng::MenuItemImage*> buttonsOf(eng::Node* box) {
    // Looks exactly two levels down, box to menu to item. The tests rely on the order: in the
    // dialogs used here, index 0 is close and index 1 is yes.
    std::vector<eng::MenuItemImage*> buttons;
    for (eng::Node* child : box->children())
        for (eng::Node* item : child->children())
            if (auto* button = dynamic_cast<eng::MenuItemImage*>(item)) buttons.push_back(button);
    return buttons;
}

class Outcome : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Four lives leave room to see one given back (5) and one spent (3), and 600 s is too long
        // for the countdown to add one during a test.
        saveLives(4, 600);
    }
    // A map whose flagpole stands a few steps to the right of the hero.
    void writeFlagpoleLevel(const std::string& file) {
        auto rows = flatGround();
        // Rows 4 to 10 of column 6 form the pole, which ends directly above the ground in row 11.
        for (int r = 4; r <= 10; ++r) rows[r][6] = 'F';
        writeMap(file, rows);
    }
    // A map with a pit right of the hero.
    void writePitLevel(const std::string& file) {
        auto rows = flatGround();
        // Three cells of the ground row are emptied, a gap of 120 px.
        rows[11][5] = rows[11][6] = rows[11][7] = '.';
        writeMap(file, rows);
    }
    void runUntil(bool (*done)(), int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) step();
    }
    void walkRight() { layer->m_rightHeld = true; layer->heroWalk(); layer->m_movingRight = true; }
    // A death, and the moment the beaten hero is shown when no revive is offered.
    void die() {
        layer->m_hero->setHeroDie(true);
        step(kDefeatFrames);
    }
    // 92 frames, a little over 1.5 s: two for the level to act on the death and 90 for the beaten
    // pose. With fewer, the tests would look for the failed screen too early.
    static constexpr int kDefeatFrames = 2 + 90;
    static int lives() { return LocalDataUtils::getIntDataFromSD("key_life", -1); }
};

TEST_F(Outcome, PassingAnAdventureLevelOpensTheNextGivesALifeBackAndShowsTheCompleteScreen) {
    writeFlagpoleLevel("Level1.tmx");
    writeFlagpoleLevel("Level2.tmx");
    startLevel(1, 1);
    // Setting the flag stands in for reaching the pole; the level acts on it in its next frames,
    // hence the two steps.
    layer->m_passed = true;
    step(2);
    EXPECT_EQ(screen(), "CompleteLayer");
    EXPECT_EQ(LocalDataUtils::getDataFromSD("Level2", "no"), "yes");
    EXPECT_EQ(LocalDataUtils::getDataFromSD("PassedLevel1", "no"), "yes") << "the grid marks it passed";
    EXPECT_EQ(lives(), 5);
    EXPECT_FALSE(layer->isScheduled(CCGameLayer::kClockKey)) << "a passed level cannot run out of time";

    CompleteLayer* complete = screenLayer<CompleteLayer>();
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(captionOf(complete), eng::TextureCache::instance().addImage("game/wintxt.png"));
    tap(complete->m_nextItem);
    step();
    EXPECT_EQ(screen(), "CCGameLayer");
    EXPECT_EQ(eng::Director::instance().sceneCount(), 1u) << "the complete screen and the old level are gone";
    EXPECT_EQ(CCGlobal::getGlobalInstance()->getCurrentLevel(), 2);
    // 4 lives, 5 after the pass, 4 again once the next level starts.
    EXPECT_EQ(lives(), 4) << "next spends a life";
}

TEST_F(Outcome, ReplaySpendsNoLifeAndTheLastLevelHasNoNext) {
    writeFlagpoleLevel("Level32.tmx");
    startLevel(1, 32);
    layer->m_passed = true;
    step(2);
    // The double negative says that the key is still unset. "absent" as the default tells an
    // unwritten key from one saved as "no".
    EXPECT_FALSE(LocalDataUtils::getDataFromSD("Level33", "absent") != "absent") << "no level 33 to open";
    CompleteLayer* complete = screenLayer<CompleteLayer>();
    ASSERT_NE(complete, nullptr);
    EXPECT_FALSE(complete->m_nextItem->isVisible());
    EXPECT_EQ(captionOf(complete), eng::TextureCache::instance().addImage("game/worldclear.png"))
        << "the last level says the world is complete";
    // On the complete screen this callback is the replay; on the failed screen the method of the
    // same name is the skip ahead.
    complete->menuMoreCallback(nullptr);
    step();
    EXPECT_EQ(screen(), "CCGameLayer");
    EXPECT_EQ(CCGlobal::getGlobalInstance()->getCurrentLevel(), 32);
    EXPECT_EQ(lives(), 5) << "the pass gave one back, the replay took none";
}

TEST_F(Outcome, ANextLevelThatCannotBeLoadedKeepsTheScreenAndGivesTheLifeBack) {
    writeFlagpoleLevel("Level1.tmx");
    // Removing a file that is not there is no error, so this works whether or not Level2.tmx was
    // written before.
    std::filesystem::remove(assetDir + "/Level2.tmx");
    startLevel(1, 1);
    layer->m_passed = true;
    step(2);
    tap(screenLayer<CompleteLayer>()->m_nextItem);
    step();
    EXPECT_EQ(screen(), "CompleteLayer");
    // The pass makes it 5, next spends one, and the failed load gives it back. Without the refund
    // this would read 4.
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(CCGlobal::getGlobalInstance()->getCurrentLevel(), 1);
}

TEST_F(Outcome, DeathAndPassInOneFrameFailTheLevel) {
    writeFlagpoleLevel("Level1.tmx");
    startLevel(1, 1);
    layer->m_passed = true;
    // Both flags are up before the next frame, so the level has to choose. The death is handled
    // first: the offer appears and Level2 stays locked.
    layer->m_hero->setHeroDie(true);
    step(2);
    EXPECT_NE(layer->m_reliveBox, nullptr);
    EXPECT_EQ(LocalDataUtils::getDataFromSD("Level2", "no"), "no");
}

TEST_F(Outcome, ARevivePaidWithExactly1500CoinsPutsTheHeroBackWithAFreshClock) {
    // Saved before the level starts, because the level reads its coins then and counts on from its
    // own copy.
    LocalDataUtils::saveStringDataToSD("COIN", "1500");
    writePitLevel("Level1.tmx");
    startLevel(1, 1);
    step(5);   // the hero lands where it was born
    // The revive point is where the hero first landed. It is kept now to compare with the position
    // after the revive.
    const eng::Vec2 landing = CCGlobal::getGlobalInstance()->m_relivePoint;
    EXPECT_EQ(landing, layer->m_hero->position());
    // Any value other than 300 would do; it shows that the revive resets the clock and does not
    // merely resume it.
    layer->m_timeLeft = 120;
    die();
    ASSERT_NE(layer->m_reliveBox, nullptr);
    EXPECT_FALSE(layer->m_isActive);
    layer->menuPauseCallback(nullptr);
    step();
    EXPECT_EQ(screen(), "CCGameLayer") << "no pause over the revive offer";

    tap(buttonsOf(layer->m_reliveBox)[1]);   // yes
    auto open = customSpriteBox::openDialogs();
    // The number of coins decides which dialog follows yes: with 1500 it asks to confirm the
    // purchase, with one coin less it reports the shortage.
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->name(), "sureCoinBuy");
    EXPECT_FALSE(layer->m_reliveBox->isVisible());
    tap(buttonsOf(open[0])[1]);               // yes
    // The price must be taken once. A second charge would bring the coins to -1500.
    tap(buttonsOf(open[0])[1]);               // a second press changes nothing
    step(46);
    EXPECT_TRUE(layer->m_isActive) << "0.8 s after yes";
    EXPECT_EQ(layer->m_coinCount, 0);
    EXPECT_EQ(layer->m_timeLeft, 300);
    EXPECT_EQ(layer->m_reliveBox, nullptr);
    EXPECT_EQ(layer->m_hero->position(), landing);
    EXPECT_FALSE(layer->m_hero->isHeroDied());
    // This count is what holds back a second offer. Other tests set it to 1 in advance to go
    // straight to the failed screen.
    EXPECT_EQ(CCGlobal::getGlobalInstance()->m_reliveCount, 1);
    EXPECT_TRUE(customSpriteBox::openDialogs().empty());
    step(65);   // the clock's next tick, a second after the revive
    EXPECT_EQ(layer->m_timeLeft, 299);

    die();   // a second death in the same app run: no offer
    EXPECT_EQ(screen(), "FailLayer");
}

TEST_F(Outcome, WithTooFewCoinsTheShortageDialogLeadsBackToTheOfferAndItsCloseFails) {
    // One coin below the price, the nearest amount that must be refused.
    LocalDataUtils::saveStringDataToSD("COIN", "1499");
    writePitLevel("Level1.tmx");
    startLevel(1, 1);
    die();
    tap(buttonsOf(layer->m_reliveBox)[1]);
    auto open = customSpriteBox::openDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->name(), "coinNotEnough");
    tap(buttonsOf(open[0])[0]);   // close
    EXPECT_TRUE(customSpriteBox::openDialogs().empty());
    ASSERT_NE(layer->m_reliveBox, nullptr);
    // The offer was hidden while the dialog stood in front of it, not removed, so closing the
    // dialog brings the same box back.
    EXPECT_TRUE(layer->m_reliveBox->isVisible());
    tap(buttonsOf(layer->m_reliveBox)[0]);   // the offer's close
    step();
    EXPECT_EQ(screen(), "FailLayer");
    EXPECT_EQ(layer->m_coinCount, 1499);
}

TEST_F(Outcome, ATimeOutFailsOnceAndTheClockStaysStoppedUnderTheFailedScreen) {
    writeMap("Level1.tmx", flatGround());
    CCGlobal::getGlobalInstance()->m_reliveCount = 1;   // no offer
    startLevel(1, 1);
    // The next tick brings the clock to 0. 125 frames leave about a second after that, in which a
    // clock still running could fail the level again.
    layer->m_timeLeft = 1;
    step(125);
    EXPECT_EQ(screen(), "FailLayer");
    EXPECT_FALSE(layer->isScheduled(CCGameLayer::kClockKey));
    // The level and one failed screen above it; a second failure would have pushed a third scene.
    EXPECT_EQ(eng::Director::instance().sceneCount(), 2u) << "one failed screen";
}

TEST_F(Outcome, AChallengeRunLosesARunLifeOrEndsAtOneOrLess) {
    struct Case { int runLives; bool runLost; };
    // With 2 run lives a death leaves 1 and the run goes on. With 1 or less the run is over, and
    // damaged values such as 0 and -3 must end it too instead of counting further down.
    for (Case c : {Case{2, false}, Case{1, true}, Case{0, true}, Case{-3, true}}) {
        SCOPED_TRACE(c.runLives);
        // Mode 2 reads its maps from files named AdventureLevel, unlike the Level files of mode 1.
        writeMap("AdventureLevel3.tmx", flatGround());
        CCGlobal* global = CCGlobal::getGlobalInstance();
        global->setCurrentLifeNum(c.runLives);
        global->m_reliveCount = 1;
        startLevel(2, 3);
        die();
        if (c.runLost) {
            EXPECT_EQ(screen(), "FailLayer");
            EXPECT_EQ(global->getCurrentAdventureLevel(), 1);
            EXPECT_EQ(global->getCurrentLifeNum(), 5);
            EXPECT_EQ(global->m_reliveCount, 0);
            // The run has been reset by the time the failed screen opens, so the screen already
            // shows level 1 and not level 3, where the hero died.
            EXPECT_EQ(screenLayer<FailLayer>()->m_level, 1);
        } else {
            EXPECT_EQ(global->getCurrentLifeNum(), 1);
            EXPECT_EQ(LocalDataUtils::getDataFromSD("CurrentAdventureLife", ""), "1");
        }
        // Ends the pass with no scene left, so the next case does not find the screens of this
        // one.
        eng::Director::instance().shutdown();
    }
}

TEST_F(Outcome, PauseCoversTheLevelAndContinueResumesItWithTheClockWhereItStood) {
    writeMap("Level1.tmx", flatGround());
    startLevel(1, 1);
    // One and a half seconds: one tick of the clock and half of the next.
    step(90);
    const int time = layer->m_timeLeft;
    layer->menuPauseCallback(nullptr);
    step();
    ASSERT_EQ(screen(), "PauseLayer");
    step(300);
    EXPECT_EQ(layer->m_timeLeft, time);
    // Held in a Ptr because the first call takes the screen away; the second one then still
    // reaches a living object. It must not pop again, as that would remove the level as well.
    eng::Ptr<PauseLayer> pause = screenLayer<PauseLayer>();
    pause->menuContinueCallback(nullptr);
    pause->menuContinueCallback(nullptr);   // one pop only
    step();
    EXPECT_EQ(screen(), "CCGameLayer");
    // The half second from before the pause still counts, so about 30 more frames complete the
    // tick. A clock restarted by the resume would need 60.
    step(31);
    EXPECT_EQ(layer->m_timeLeft, time - 1);
}

TEST_F(Outcome, TheBackKeyOpensOneExitDialogAndNoReturnsToTheScreenBelow) {
    writeMap("Level1.tmx", flatGround());
    startLevel(1, 1);
    auto back = [this] {
        // Press and release are both sent before the frame, as one complete key stroke.
        eng::Director::instance().injectKey(eng::KeyCode::Back, true);
        eng::Director::instance().injectKey(eng::KeyCode::Back, false);
        step();
    };
    back();
    EXPECT_EQ(screen(), "ExitLayer");
    EXPECT_EQ(eng::Director::instance().sceneCount(), 2u);
    back();
    EXPECT_EQ(screen(), "CCGameLayer") << "Back over the exit dialog is its \"no\"";
    EXPECT_EQ(eng::Director::instance().sceneCount(), 1u);
    back();
    EXPECT_EQ(screen(), "ExitLayer");
    eng::Ptr<ExitLayer> exit = screenLayer<ExitLayer>();
    exit->menuNoCallback(nullptr);
    exit->menuNoCallback(nullptr);
    step();
    EXPECT_EQ(screen(), "CCGameLayer");
    // The flag keeps a second dialog from opening over the first. It has to fall when the dialog
    // closes, or the call below would open nothing.
    EXPECT_FALSE(CCGlobal::getGlobalInstance()->m_exitDialogShown);
    ExitLayer::openOverRunningScene();
    step();
    EXPECT_EQ(screen(), "ExitLayer");
}

TEST_F(Outcome, SkippingAheadUnlocksWithOneKeyOnceThenPlaysTheNextLevel) {
    writeMap("Level5.tmx", flatGround());
    writeMap("Level6.tmx", flatGround());
    LocalDataUtils::saveStringDataToSD("KEY", "1");
    // With the revive already used, die() ends on the failed screen and not on the offer.
    CCGlobal::getGlobalInstance()->m_reliveCount = 1;
    startLevel(1, 5);
    die();
    FailLayer* fail = screenLayer<FailLayer>();
    ASSERT_NE(fail, nullptr);
    EXPECT_NE(fail->m_nextItem->getChildByTag(FailLayer::kLockTag), nullptr);
    // On a locked next level this opens the unlock dialog; once the level is open, the same call
    // starts it.
    fail->menuMoreCallback(nullptr);
    fail->menuMoreCallback(nullptr);   // two unlock dialogs, one key
    step();
    ASSERT_EQ(customSpriteBox::openDialogs().size(), 2u);
    eng::Node* box = fail->getChildByTag(resultLayout::kBoxTag);
    EXPECT_FALSE(box->isVisible()) << "the dialog stands in for the failed box";
    // The list is fetched again for each press, since the dialog just confirmed has left it, and
    // the newest is taken first. The second yes finds the level open and must not take a key, or
    // KEY would fall below 0.
    for (int dialog = 0; dialog < 2; ++dialog) tap(buttonsOf(customSpriteBox::openDialogs().back())[1]);
    EXPECT_TRUE(customSpriteBox::openDialogs().empty());
    step();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(LocalDataUtils::getDataFromSD("Level6", "no"), "yes");
    EXPECT_EQ(LocalDataUtils::getDataFromSD("KEY", ""), "0");
    EXPECT_TRUE(fail->m_isNextOpen);
    EXPECT_EQ(fail->m_nextItem->getChildByTag(FailLayer::kLockTag), nullptr);
    fail->menuMoreCallback(nullptr);
    step();
    EXPECT_EQ(screen(), "CCGameLayer");
    EXPECT_EQ(CCGlobal::getGlobalInstance()->getCurrentLevel(), 6);
    // The skip costs a life like any start of a next level: 4 becomes 3.
    EXPECT_EQ(lives(), 3);
}

TEST_F(Outcome, AKeyDialogWhoseOwnerButtonLeftClosesWithIt) {
    eng::Layer* page = eng::Layer::create();
    eng::Sprite* owner = eng::Sprite::create("levellayer/style1_2.png");
    page->addChild(owner);
    customSpriteBox* dialog = customSpriteBox::createSureKeyUnlock("game/sureKeyUnlockBox.png", 3, owner);
    ASSERT_NE(dialog, nullptr);
    // The dialog hangs on the page and not on its owner button, so removing the button does not
    // take it along. It has to notice the loss itself, which the two frames allow for.
    page->addChild(dialog);
    show(page);
    step();
    EXPECT_EQ(customSpriteBox::openDialogs().size(), 1u);
    owner->removeFromParent();
    step(2);
    EXPECT_TRUE(customSpriteBox::openDialogs().empty());
}

TEST_F(Outcome, CoinsOfALevelInPlayAreSavedWhenTheAppGoesToTheBackground) {
    writeMap("Level1.tmx", flatGround());
    startLevel(1, 1);
    // The level counts coins in memory, so without a save here they would be lost if the system
    // ended the app in the background.
    layer->m_coinCount = 42;
    AppDelegate app(nullptr);
    app.didEnterBackground();
    EXPECT_EQ(LocalDataUtils::getDataFromSD("COIN", ""), "42");
}

// The names of the host messages sent so far, in order.
std::vector<std::string> names(const MemoryHostTransport& host) {
    std::vector<std::string> out;
    for (const std::string& json : host.messages()) {
        // 23 is the length of the searched text, so start is the first letter of the name and the
        // next quote ends it. Each message must contain the key: find() reports a miss as a huge
        // number, and adding 23 to it would wrap round to a wrong position.
        const auto start = json.find("\"calling_method_name\":\"") + 23;
        out.push_back(json.substr(start, json.find('"', start) - start));
    }
    return out;
}

TEST_F(Outcome, TheScreensTellTheHostAndPromptOnceAfterAQuietSpell) {
    MemoryHostTransport host;
    setHostTransport(&host);
    writeMap("Level1.tmx", flatGround());
    startLevel(1, 1);
    layer->m_passed = true;
    step(2);
    // Drops what was sent while the level started and ended, so that the lists below begin with
    // the complete screen.
    host.clear();
    step(60);
    EXPECT_EQ(names(host), std::vector<std::string>{"success"});
    step(8 * 60);   // 9 s after opening: a touch on empty space arms the prompt again
    eng::Director::instance().injectTouch(eng::TouchPhase::Began, 0, {5, 5});
    eng::Director::instance().injectTouch(eng::TouchPhase::Ended, 0, {5, 5});
    // Eleven seconds after opening but two after the touch. A prompt timed from the opening would
    // have come by now.
    step(2 * 60);
    EXPECT_EQ(names(host), std::vector<std::string>{"success"}) << "not 10 s after opening";
    // Eleven seconds after the touch, past the ten quiet seconds that the prompt waits for.
    step(9 * 60);
    EXPECT_EQ(names(host), (std::vector<std::string>{"success", "showLongTimeUnControlAd"}));
    step(30 * 60);
    EXPECT_EQ(host.messages().size(), 2u) << "once, until the next touch";

    host.clear();
    ExitLayer::openOverRunningScene();
    step();
    eng::Ptr<ExitLayer> exit = screenLayer<ExitLayer>();
    exit->menuMoreCallback(nullptr);
    exit->menuNoCallback(nullptr);
    EXPECT_EQ(names(host), (std::vector<std::string>{"exit", "more", "exitNo"}));
    // The transport lives on this test's stack, so it is taken out before the test ends; otherwise
    // later messages would go to a dead object.
    setHostTransport(nullptr);
}

TEST_F(Outcome, TheLastLevelsFailedScreenHasNoSkipAhead) {
    writeMap("Level32.tmx", flatGround());
    LocalDataUtils::saveStringDataToSD("KEY", "3");
    CCGlobal::getGlobalInstance()->m_reliveCount = 1;
    startLevel(1, 32);
    die();
    FailLayer* fail = screenLayer<FailLayer>();
    ASSERT_NE(fail, nullptr);
    EXPECT_FALSE(fail->m_nextItem->isVisible());
    fail->menuMoreCallback(nullptr);   // were it pressed anyway: no level 33 to open
    step();
    // Confirms whatever dialog the call may have opened, so a key would be taken here if the last
    // level could be skipped.
    for (customSpriteBox* dialog : customSpriteBox::openDialogs()) tap(buttonsOf(dialog)[1]);
    EXPECT_EQ(LocalDataUtils::getDataFromSD("Level33", "absent"), "absent");
    EXPECT_EQ(LocalDataUtils::getDataFromSD("KEY", ""), "3");
}

TEST_F(Outcome, TheDisplaysNumbersKeepTheirPlaceBesideTheirIconsAsTheirDigitsChange) {
    writeMap("Level1.tmx", flatGround());
    startLevel(1, 1);
    for (eng::LabelBMFont* label : {layer->m_coinLabel, layer->m_timeLabel, layer->m_keyLabel}) {
        ASSERT_NE(label, nullptr);
        // The label is a child of its icon and boundingBox() is given in the parent's coordinates,
        // so the icon's own width marks its right edge.
        const float iconRight = label->parent()->contentSize().width;
        const float left = label->boundingBox().minX();
        EXPECT_GT(left, iconRight) << "the number starts right of its icon";
        // Two digits and then five: a label anchored at its centre would move its left edge with
        // the change in width.
        label->setString("10");
        EXPECT_FLOAT_EQ(label->boundingBox().minX(), left);
        label->setString("12345");
        EXPECT_FLOAT_EQ(label->boundingBox().minX(), left);
    }
}

}  // namespace
