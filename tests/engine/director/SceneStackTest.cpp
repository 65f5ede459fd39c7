// The scene stack: which scene runs, and the order of enter and exit hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Shared by all logging scenes and nodes, so one list shows the order of hooks across scenes.
// take() empties it, which lets each check see only what happened since the last one.
std::vector<std::string> g_log;

// A scene that writes each hook into g_log as "<name>.<hook>".
class LoggingScene : public Scene {
public:
    // The new scene belongs to the release pool, so tests that look at it later hold it in a Ptr.
    static LoggingScene* create(std::string name) {
        auto* scene = makeAutoreleased<LoggingScene>();
        scene->setName(std::move(name));
        return scene;
    }
    // The hooks that call the base class do so first, so their entry in the log means that the
    // base class has finished its part.
    void onEnter() override { Scene::onEnter(); g_log.push_back(name() + ".enter"); }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        g_log.push_back(name() + ".entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        g_log.push_back(name() + ".leaving");
    }
    void onExit() override { Scene::onExit(); g_log.push_back(name() + ".exit"); }
    void cleanup() override { Scene::cleanup(); g_log.push_back(name() + ".cleanup"); }
    void onVisibleSizeChanged(Size) override { g_log.push_back(name() + ".resized"); }
};

// A plain node that logs the visible size it is told.
class ResizeLoggingNode : public Node {
public:
    static ResizeLoggingNode* create(std::string name) {
        auto* node = makeAutoreleased<ResizeLoggingNode>();
        node->setName(std::move(name));
        return node;
    }
    void onVisibleSizeChanged(Size size) override {
        // The size is cut to whole units; the resize test builds its expected text the same way,
        // so fractions can't make them differ.
        g_log.push_back(name() + ".resized:" + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
    }
};

using Log = std::vector<std::string>;

class SceneStackTest : public ::testing::Test {
protected:
    // Shutting down the director after the previous test can still write hooks, so the log is
    // emptied before each test.
    void SetUp() override { g_log.clear(); }
    void TearDown() override { director.shutdown(); }
    // The log since the last call.
    Log take() { return std::exchange(g_log, {}); }

    Director& director = Director::instance();
};

TEST_F(SceneStackTest, PushRunsTheNewSceneAndPopReturnsToTheOldOne) {
    Ptr<LoggingScene> a = LoggingScene::create("a"), b = LoggingScene::create("b");
    director.runWithScene(a);
    EXPECT_EQ(take(), (Log{"a.enter", "a.entered"}));

    director.pushScene(b);
    // The covered scene exits but gets no cleanup, since it stays on the stack and will run again.
    EXPECT_EQ(take(), (Log{"a.leaving", "a.exit", "b.enter", "b.entered"}));
    EXPECT_EQ(director.runningScene(), b.get());
    EXPECT_EQ(director.sceneCount(), 2u);
    EXPECT_FALSE(a->isRunning());

    director.popScene();
    // The popped scene is cleaned up because it is gone for good. Scene a enters a second time as
    // the same object.
    EXPECT_EQ(take(), (Log{"b.leaving", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
    EXPECT_EQ(director.runningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_FALSE(director.hasEnded());
}

TEST_F(SceneStackTest, ReplaceLetsTheOldSceneLeaveBeforeTheNewOneEnters) {
    Ptr<LoggingScene> a = LoggingScene::create("a"), b = LoggingScene::create("b");
    director.runWithScene(a);
    take();
    director.replaceScene(b);
    // The old scene is left, exited and cleaned up before the new one sees its first hook, so the
    // two never run together without a transition.
    EXPECT_EQ(take(), (Log{"a.leaving", "a.exit", "a.cleanup", "b.enter", "b.entered"}));
    EXPECT_EQ(director.sceneCount(), 1u);
    EXPECT_EQ(director.runningScene(), b.get());
}

TEST_F(SceneStackTest, ChangesAskedDuringATickApplyInOrderAtItsEnd) {
    Ptr<LoggingScene> a = LoggingScene::create("a"), b = LoggingScene::create("b"),
                      c = LoggingScene::create("c");
    director.runWithScene(a);
    take();
    Scene* runningInsideTheTick = nullptr;
    a->schedule("go", [&](float) {
        // Makes the callback act once, even if it is called again: the pointer is set at its end.
        if (runningInsideTheTick) return;
        director.pushScene(b);
        director.replaceScene(c);
        // Read after both requests, to show that neither has taken effect while the tick is still
        // under way.
        runningInsideTheTick = director.runningScene();
    });
    director.tick();
    EXPECT_EQ(runningInsideTheTick, a.get());
    // The requests aren't merged: b enters and finishes entering, then is replaced at once. The
    // stack goes from [a] to [a, b] to [a, c].
    EXPECT_EQ(take(), (Log{"a.leaving", "a.exit", "b.enter", "b.entered",
                           "b.leaving", "b.exit", "b.cleanup", "c.enter", "c.entered"}));
    EXPECT_EQ(director.sceneCount(), 2u);  // a below c
}

TEST_F(SceneStackTest, PoppingTheLastSceneOrEndingExitsEverythingAndStops) {
    for (bool byPop : {true, false}) {
        SCOPED_TRACE(byPop ? "pop" : "end");
        Ptr<LoggingScene> a = LoggingScene::create("a"), b = LoggingScene::create("b");
        director.runWithScene(a);
        // Only the end() round has a second scene, to show what happens to one that is covered.
        if (!byPop) director.pushScene(b);
        take();
        if (byPop) director.popScene(); else director.end();
        // In the end() round a gets just its cleanup, because it already exited when b was pushed
        // over it.
        Log expected = byPop ? Log{"a.leaving", "a.exit", "a.cleanup"}
                             : Log{"b.leaving", "b.exit", "b.cleanup", "a.cleanup"};
        EXPECT_EQ(take(), expected);
        EXPECT_TRUE(director.hasEnded());
        EXPECT_EQ(director.runningScene(), nullptr);
        // The director has ended, so it is shut down before the next round runs a scene again.
        director.shutdown();
    }
}

TEST_F(SceneStackTest, CrossFadeRunsBothScenesForItsDurationThenHandsOver) {
    Ptr<LoggingScene> a = LoggingScene::create("a"), b = LoggingScene::create("b");
    director.runWithScene(a);
    take();
    director.replaceScene(TransitionCrossFade::create(0.5f, b));
    // The change is asked outside a tick and starts at once. Scene a is told it is leaving but
    // doesn't exit yet, and b has entered without its "entered" hook; both keep running under the
    // transition.
    EXPECT_EQ(take(), (Log{"a.leaving", "b.enter"}));
    EXPECT_TRUE(director.isInTransition());
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    // Input waits for the end of the transition.
    int keys = 0;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode, Event*) { ++keys; };
    director.eventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    // The key arrives in the middle of the fade. It must be kept for later, not dropped, as the
    // last check shows.
    director.injectKey(KeyCode::Space, true);

    // One tick short of the end: no hook may have fired and the key must still be waiting.
    director.step(29);  // 0.5 s is 30 ticks
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(keys, 0);
    EXPECT_TRUE(take().empty());

    director.step(1);
    // The hand-over happens within the 30th tick: a exits first, and only then is b told that the
    // transition is done.
    EXPECT_EQ(take(), (Log{"a.exit", "a.cleanup", "b.entered"}));
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(director.runningScene(), b.get());
    EXPECT_EQ(director.sceneCount(), 1u);
    director.step(1);
    // Exactly one call: the waiting key is delivered once, by the tick after the hand-over.
    EXPECT_EQ(keys, 1);
}

TEST_F(SceneStackTest, PushingATransitionKeepsTheOldSceneBelow) {
    Ptr<LoggingScene> a = LoggingScene::create("a"), b = LoggingScene::create("b");
    director.runWithScene(a);
    director.pushScene(TransitionCrossFade::create(0.1f, b));
    // 0.1 s is 6 ticks, after which b itself is the running scene and the transition is off the
    // stack.
    director.step(6);
    EXPECT_EQ(director.runningScene(), b.get());
    take();
    director.popScene();
    // Scene a enters again without ever having been cleaned up, so pushing through a transition
    // keeps it just as a plain push does.
    EXPECT_EQ(take(), (Log{"b.leaving", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
}

TEST_F(SceneStackTest, ASceneChangeDuringATransitionWaitsForItsEnd) {
    Ptr<LoggingScene> a = LoggingScene::create("a"), b = LoggingScene::create("b"),
                      c = LoggingScene::create("c");
    director.runWithScene(a);
    director.replaceScene(TransitionCrossFade::create(0.1f, b));
    director.replaceScene(c);
    // During the fade the running scene is the transition itself, neither a nor b, and the request
    // for c hasn't disturbed it.
    EXPECT_NE(dynamic_cast<TransitionScene*>(director.runningScene()), nullptr);
    director.step(6);
    // The sixth tick ends the fade and then applies the waiting change, so c takes the place of b
    // without another step.
    EXPECT_EQ(director.runningScene(), c.get());
    EXPECT_FALSE(b->isRunning());
}

TEST_F(SceneStackTest, ReplacingAllScenesDiscardsEveryOneAndLeavesTheNewSceneAlone) {
    for (bool crossFade : {false, true}) {
        SCOPED_TRACE(crossFade ? "through a cross-fade" : "at once");
        Ptr<LoggingScene> a = LoggingScene::create("a"), b = LoggingScene::create("b"),
                          c = LoggingScene::create("c"), d = LoggingScene::create("d");
        director.runWithScene(a);
        director.pushScene(b);
        director.pushScene(c);
        take();
        if (crossFade) {
            director.replaceAllScenes(TransitionCrossFade::create(0.1f, d));
            // One tick more than the 6 that the fade lasts.
            director.step(7);
            // The covered scenes go first, from the top down, with cleanup alone since they exited
            // earlier. The fade changes only the order around d: it enters before c exits, whereas
            // the direct change lets c finish first.
            EXPECT_EQ(take(), (Log{"b.cleanup", "a.cleanup", "c.leaving", "d.enter", "c.exit", "c.cleanup",
                                   "d.entered"}));
        } else {
            director.replaceAllScenes(d);
            EXPECT_EQ(take(), (Log{"b.cleanup", "a.cleanup", "c.leaving", "c.exit", "c.cleanup", "d.enter",
                                   "d.entered"}));
        }
        EXPECT_EQ(director.sceneCount(), 1u);
        EXPECT_EQ(director.runningScene(), d.get());
        // Popping the one scene left ends the director: nothing was kept below.
        director.popScene();
        EXPECT_TRUE(director.hasEnded());
        director.shutdown();
    }
}

TEST_F(SceneStackTest, AResizeReachesEveryNodeOfEverySceneOnTheStackParentsFirst) {
    Ptr<LoggingScene> a = LoggingScene::create("a"), b = LoggingScene::create("b");
    a->addChild(ResizeLoggingNode::create("a1"));
    b->addChild(ResizeLoggingNode::create("b1"));
    director.runWithScene(a);
    director.pushScene(b);
    take();
    director.displaySizeChanged();
    const Size visible = director.visibleSize();
    const std::string size = std::to_string(int(visible.width)) + "x" + std::to_string(int(visible.height));
    // The stack is walked from the bottom up and each parent comes before its child. Scene a is
    // told too although it isn't running, so it has the right size when it comes back.
    EXPECT_EQ(take(), (Log{"a.resized", "a1.resized:" + size, "b.resized", "b1.resized:" + size}));
}

}  // namespace
}  // namespace eng
