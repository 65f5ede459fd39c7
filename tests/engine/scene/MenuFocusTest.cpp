// Keyboard focus among a screen's buttons: nearest target per arrow, hidden
// targets skipped, targets that steer with the arrows themselves, and Enter
// pressing through the real key path.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

using Dir = MenuFocus::Direction;

TEST(MenuFocusGeometry, PicksTheNearestTargetThatLiesInTheArrowsDirection) {
    // A 2 x 2 grid and one far to the right on the lower row.
    const std::vector<Vec2> c{{100, 300}, {200, 300}, {100, 200}, {200, 200}, {600, 200}};
    struct Case { int from; Dir dir; int expected; };
    const Case cases[] = {
        {0, Dir::Right, 1}, {1, Dir::Left, 0}, {0, Dir::Down, 2}, {3, Dir::Up, 1},
        {3, Dir::Right, 4}, {1, Dir::Right, 4}, {0, Dir::Left, -1}, {0, Dir::Up, -1},
        {2, Dir::Down, -1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(MenuFocus::nearestIndex(c[std::size_t(k.from)], k.dir, c), k.expected)
            << "from " << k.from << " direction " << int(k.dir);
}

TEST(MenuFocusGeometry, TheButtonAcrossTheRowBeatsANearerOneOffTheArrow) {
    // A back button bottom left, the shop bottom right, a level button up near the back button.
    const std::vector<Vec2> c{{45, 40}, {845, 40}, {120, 380}};
    EXPECT_EQ(MenuFocus::nearestIndex(c[0], Dir::Right, c), 1);
    EXPECT_EQ(MenuFocus::nearestIndex(c[1], Dir::Up, c), 2) << "off the arrow, but the only one that way";
}

class MenuFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        for (int i = 0; i < 3; ++i) {
            Node* n = Node::create();
            n->setContentSize({50, 30});
            n->setPosition(100.0f + 150.0f * float(i), 200);
            scene_->addChild(n);
            nodes_.push_back(n);
        }
        focus_ = MenuFocus::create([this] {
            std::vector<MenuFocus::Target> t;
            for (int i = 0; i < 3; ++i) t.push_back({nodes_[std::size_t(i)], [this, i] { pressed_.push_back(i); }, {}});
            // The last one turns with up and down itself, like a carousel.
            t.back().steer = [this](Dir d) {
                if (d != Dir::Up && d != Dir::Down) return false;
                steered_.push_back(d);
                return true;
            };
            return t;
        });
        scene_->addChild(focus_, 100);
        Director::instance().runWithScene(scene_);
    }
    void TearDown() override { Director::instance().shutdown(); }
    void key(KeyCode k) {
        Director::instance().injectKey(k, true);
        Director::instance().injectKey(k, false);
        Director::instance().tick();
    }

    Scene* scene_ = nullptr;
    MenuFocus* focus_ = nullptr;
    std::vector<Node*> nodes_;
    std::vector<int> pressed_;
    std::vector<Dir> steered_;
};

TEST_F(MenuFocusTest, TheFirstEnterOnlyShowsTheFocus) {
    key(KeyCode::Enter);
    EXPECT_TRUE(focus_->isShown());
    EXPECT_TRUE(pressed_.empty()) << "nothing is pressed before the frame shows";
    key(KeyCode::Space);
    EXPECT_EQ(pressed_, (std::vector<int>{0}));
}

TEST_F(MenuFocusTest, AKeyHeldWhenTheFocusStartsDoesNothingUntilPressedAgain) {
    // A fresh focus while Enter is down (its press still queued, as during a slide).
    focus_->removeFromParent();
    Director::instance().injectKey(KeyCode::Enter, true);
    MenuFocus* fresh = MenuFocus::create([this] {
        return std::vector<MenuFocus::Target>{{nodes_[0], [this] { pressed_.push_back(0); }, {}}};
    });
    int backs = 0;
    fresh->setBack([&] { ++backs; });
    scene_->addChild(fresh, 100);
    Director::instance().tick();
    Director::instance().injectKey(KeyCode::Enter, false);
    Director::instance().tick();
    EXPECT_FALSE(fresh->isShown()) << "the held key is not this screen's press";
    key(KeyCode::Enter);
    key(KeyCode::Enter);
    EXPECT_EQ(pressed_, (std::vector<int>{0}));
    // Back acts on its release, once.
    Director::instance().injectKey(KeyCode::Back, true);
    Director::instance().tick();
    EXPECT_EQ(backs, 0);
    Director::instance().injectKey(KeyCode::Back, false);
    Director::instance().tick();
    EXPECT_EQ(backs, 1);
}

TEST_F(MenuFocusTest, TheFirstArrowShowsTheFocusAndLaterArrowsMoveIt) {
    EXPECT_FALSE(focus_->isShown());
    key(KeyCode::Right);
    EXPECT_TRUE(focus_->isShown());
    EXPECT_EQ(focus_->focused(), nodes_[0]);
    key(KeyCode::Right);
    EXPECT_EQ(focus_->focused(), nodes_[1]);
    key(KeyCode::Enter);
    key(KeyCode::Space);
    EXPECT_EQ(pressed_, (std::vector<int>{1, 1}));
}

TEST_F(MenuFocusTest, HiddenTargetsAreSkippedAndASteeringTargetKeepsItsArrows) {
    key(KeyCode::Right);
    nodes_[1]->setVisible(false);
    key(KeyCode::Right);
    EXPECT_EQ(focus_->focused(), nodes_[2]);
    key(KeyCode::Up);
    key(KeyCode::Down);
    key(KeyCode::Left);
    EXPECT_EQ(steered_, (std::vector<Dir>{Dir::Up, Dir::Down}));
    EXPECT_EQ(focus_->focused(), nodes_[0]);
    key(KeyCode::Right);
    EXPECT_EQ(focus_->focused(), nodes_[2]);
    // The focused target goes away: the focus falls back to the first one shown.
    nodes_[2]->removeFromParent();
    EXPECT_EQ(focus_->focused(), nodes_[0]);
}

TEST_F(MenuFocusTest, ATouchHidesTheFrame) {
    key(KeyCode::Down);
    ASSERT_TRUE(focus_->isShown());
    Director::instance().injectTouch(TouchPhase::Began, 0, {700, 400});
    Director::instance().injectTouch(TouchPhase::Ended, 0, {700, 400});
    Director::instance().tick();
    EXPECT_FALSE(focus_->isShown());
}

}  // namespace
}  // namespace eng
