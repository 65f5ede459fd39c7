// Menus through the real input path: pressed look, firing on release inside,
// claiming and swallowing touches on items, letting others through.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

// Each test gets a running scene with one menu holding one item, and a listener on the scene
// itself that sees what the menu lets through. fired_ collects the item's number, 3, for each
// activation, and touchesBelow_ counts the touches that got past the menu.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director& director = Director::instance();
        scene_ = Scene::create();
        // Behind the menu: counts the touches that reach it.
        auto* below = EventListenerTouchOneByOne::create();
        // Returning false declines the touch, so a whole tap adds one to the count, at its Began.
        below->onTouchBegan = [this](Touch*, Event*) { ++touchesBelow_; return false; };
        director.eventDispatcher().addEventListenerWithSceneGraphPriority(below, scene_);

        item_ = MenuItemImage::create("", "", [this](MenuItem* sender) { fired_.push_back(sender->userInt()); });
        item_->setNormalImage(Sprite::createWithTexture(picture(40, 20)));
        item_->setPressedImage(Sprite::createWithTexture(picture(40, 20)));
        item_->setUserInt(3);
        item_->setPosition(100, 100);  // centre anchor: covers (80..120, 90..110)
        menu_ = Menu::create({item_});
        scene_->addChild(menu_);
        director.runWithScene(scene_);
    }
    void TearDown() override { Director::instance().shutdown(); }

    static Texture* picture(int w, int h) { return Texture::createFromImage(Image(w, h, {255, 255, 255, 255})); }

    // Each event gets a frame of its own, so its effect can be checked as soon as this returns.
    // The constant id 1 ties Began, Moved and Ended together as one finger.
    void touch(TouchPhase phase, Vec2 at) {
        Director::instance().injectTouch(phase, 1, at);
        Director::instance().tick();
    }
    // Both images are checked, so an item showing the two at once does not count as pressed.
    bool looksPressed() const { return item_->pressedImage()->isVisible() && !item_->normalImage()->isVisible(); }

    Scene* scene_ = nullptr;
    Menu* menu_ = nullptr;
    MenuItemImage* item_ = nullptr;
    std::vector<int> fired_;
    int touchesBelow_ = 0;
};

TEST_F(MenuTest, PressedWhileTheFingerIsOnTheItemAndFiresOnReleaseInside) {
    struct Case {
        const char* what;
        Vec2 down, moveTo, up;
        bool pressedAfterMove, fires, reachesBelow;
    };
    // The item spans x 80 to 120 and y 90 to 110. The third case starts just inside one corner at
    // (119, 109), leaves, and is released just inside the opposite one at (81, 91), so it fires.
    // The fourth starts 10 to the right of the edge; sliding onto the item later does not claim
    // the touch, so it never fires.
    const Case cases[] = {
        {"tap on the item", {100, 100}, {101, 101}, {101, 101}, true, true, false},
        {"slide off and release outside", {100, 100}, {200, 200}, {200, 200}, false, false, false},
        {"slide off and back on", {119, 109}, {300, 300}, {81, 91}, false, true, false},
        {"touch starting beside the item", {130, 100}, {100, 100}, {100, 100}, false, false, true},
    };
    for (const Case& c : cases) {
        fired_.clear();
        touchesBelow_ = 0;
        touch(TouchPhase::Began, c.down);
        touch(TouchPhase::Moved, c.moveTo);
        EXPECT_EQ(looksPressed(), c.pressedAfterMove) << c.what;
        // Only the third case has an up point that differs from moveTo, and comparing x (81
        // against 300) is enough to tell. The extra move brings the finger back onto the item
        // before the release.
        if (c.up.x != c.moveTo.x) touch(TouchPhase::Moved, c.up);
        touch(TouchPhase::Ended, c.up);
        EXPECT_FALSE(looksPressed()) << c.what;
        EXPECT_EQ(fired_, c.fires ? std::vector<int>{3} : std::vector<int>{}) << c.what;
        EXPECT_EQ(touchesBelow_ > 0, c.reachesBelow) << c.what << ": claimed touches are swallowed";
    }
}

TEST_F(MenuTest, IgnoresTouchesWhenHiddenPausedOrDisabled) {
    struct Case {
        const char* what;
        // The menu and item are passed in at the call because every round builds new ones; plain
        // function pointers also mean that the lambdas cannot capture.
        void (*setUp)(Menu*, MenuItemImage*);
    };
    const Case cases[] = {
        {"hidden menu", [](Menu* m, MenuItemImage*) { m->setVisible(false); }},
        {"paused menu", [](Menu* m, MenuItemImage*) { m->pause(); }},
        {"disabled menu", [](Menu* m, MenuItemImage*) { m->setEnabled(false); }},
        {"disabled item", [](Menu*, MenuItemImage* i) { i->setEnabled(false); }},
        {"hidden item", [](Menu*, MenuItemImage* i) { i->setVisible(false); }},
    };
    for (const Case& c : cases) {
        c.setUp(menu_, item_);
        touch(TouchPhase::Began, {100, 100});
        touch(TouchPhase::Ended, {100, 100});
        EXPECT_TRUE(fired_.empty()) << c.what;
        EXPECT_EQ(touchesBelow_, 1) << c.what << ": the touch goes through";
        // A fresh scene for the next case.
        TearDown();
        // SetUp does not reset these two, so the last round's results would otherwise leak into
        // the next.
        fired_.clear();
        touchesBelow_ = 0;
        // This also runs after the last case, which leaves a running scene for the fixture's own
        // TearDown to shut down.
        SetUp();
    }
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The sender is read after its menu has left the tree, so the item must stay alive until the
    // callback returns.
    item_->setCallback([this](MenuItem* sender) {
        menu_->removeFromParent();
        fired_.push_back(sender->userInt());
    });
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_EQ(fired_, std::vector<int>{3});
    EXPECT_EQ(scene_->childCount(), 0u);
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_EQ(fired_.size(), 1u) << "a removed menu hears nothing";
}

}  // namespace
}  // namespace eng
