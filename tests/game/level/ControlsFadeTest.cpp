// The on-screen controls fade for a player on keys or a controller and come
// back at the first touch or mouse press.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/level/ControlFingers.h"
#include "game/level/ControlsFade.h"

namespace {

constexpr int kTicksPerSecond = 60;

class ControlsFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Scene* scene = eng::Scene::create();
        button = eng::Node::create();
        scene->addChild(button);
        fade = ControlsFade::create({button.get()});
        scene->addChild(fade.get());
        director.runWithScene(scene);
    }
    void TearDown() override {
        fade.reset();
        button.reset();
        director.shutdown();
    }
    void seconds(float s) { director.step(int(s * kTicksPerSecond)); }

    eng::Director& director = eng::Director::instance();
    eng::Ptr<eng::Node> button;
    eng::Ptr<ControlsFade> fade;
};

TEST_F(ControlsFadeTest, KeysHideTheControlsAfterAFewSecondsAndATouchBringsThemBack) {
    seconds(10);
    EXPECT_EQ(button->opacity(), 255) << "without keys (a phone) they always show";

    director.injectKey(eng::KeyCode::Right, true);
    seconds(ControlsFade::kHideAfterSeconds - 0.5f);
    EXPECT_EQ(button->opacity(), 255);
    seconds(0.5f + ControlsFade::kFadeOutSeconds + 0.1f);
    EXPECT_EQ(button->opacity(), 0);

    // The keys' own fingers on the controls are not a player touching the screen.
    director.injectTouch(eng::TouchPhase::Began, ControlFingers::kFirstFingerId, {10, 10});
    seconds(1);
    EXPECT_EQ(button->opacity(), 0);

    director.injectTouch(eng::TouchPhase::Began, 0, {10, 10});  // the mouse
    director.injectTouch(eng::TouchPhase::Ended, 0, {10, 10});
    seconds(ControlsFade::kFadeInSeconds + 0.05f);
    EXPECT_EQ(button->opacity(), 255);
    seconds(10);
    EXPECT_EQ(button->opacity(), 255) << "touch play keeps them until a key is used again";
}

}  // namespace
