// The fixed tick, the frame hooks and limit, background and foreground.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// The director is a singleton, so shutting it down after each test keeps scenes, hooks and frame
// counts from reaching the next.
class FrameLoopTest : public ::testing::Test {
protected:
    void TearDown() override { director.shutdown(); }
    Director& director = Director::instance();
};

TEST_F(FrameLoopTest, EveryTickStepsUpdatesAndTimersByExactlyOneSixtieth) {
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    std::vector<float> steps;
    scene->schedule("each", [&](float dt) { steps.push_back(dt); });
    director.step(120);
    EXPECT_EQ(director.frameCount(), 120u);
    ASSERT_EQ(steps.size(), 120u);
    // Exact float equality is meant: the callback must get the constant itself, not a measured or
    // accumulated time.
    for (float dt : steps) EXPECT_EQ(dt, Director::kTickSeconds);
}

TEST_F(FrameLoopTest, HeadlessLoopRunsTheFrameLimitWithHooksAroundEveryTick) {
    // Both modes go through one test body. The shutdown at the end of a pass resets the frame
    // count, which is why the second pass also expects frames 0 to 4.
    for (DisplayMode mode : {DisplayMode::Headless, DisplayMode::NoDraw}) {
        director.start(DisplayOptions{mode, 160, 90});
        director.runWithScene(Scene::create());
        std::vector<std::uint64_t> before, after;
        director.setBeforeTickHook([&](std::uint64_t frame) { before.push_back(frame); });
        director.setAfterTickHook([&](std::uint64_t frame) {
            // The counter moves on before the after-tick hook runs, yet the hook still gets the
            // number of the tick that just finished. In frame 4 it sees a count of 5.
            EXPECT_EQ(director.frameCount(), frame + 1);
            after.push_back(frame);
        });
        director.setFrameLimit(5);
        director.mainLoop();
        EXPECT_EQ(before, (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
        EXPECT_EQ(after, before);
        director.shutdown();
    }
}

TEST_F(FrameLoopTest, InputInjectedBeforeATickIsHeardInThatTickWithItsFrameNumber) {
    director.runWithScene(Scene::create());
    std::vector<std::uint64_t> heard, observed;
    auto* listener = EventListenerKeyboard::create();
    // Read while the tick is running, frameCount() is the number of that tick, because it has not
    // been advanced yet.
    listener->onKeyPressed = [&](KeyCode, Event*) { heard.push_back(director.frameCount()); };
    director.eventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    director.setInputObserver([&](const InputEvent&, std::uint64_t frame) { observed.push_back(frame); });
    // The key goes in before tick 3, so the listener must hear it in tick 3 and not one tick
    // later. The observer is given the same number.
    director.setBeforeTickHook([&](std::uint64_t frame) {
        if (frame == 3) director.injectKey(KeyCode::P, true);
    });
    director.step(5);
    EXPECT_EQ(heard, (std::vector<std::uint64_t>{3}));
    EXPECT_EQ(observed, heard);
}

TEST_F(FrameLoopTest, EndStopsTheLoopAtTheEndOfTheTick) {
    director.start(DisplayOptions{DisplayMode::NoDraw, 160, 90});
    director.runWithScene(Scene::create());
    director.setAfterTickHook([&](std::uint64_t frame) {
        // No frame limit is set here, so end() is what stops the loop. Called in the hook of frame
        // 9, it leaves ten ticks counted, 0 to 9.
        if (frame == 9) director.end();
    });
    director.mainLoop();
    EXPECT_EQ(director.frameCount(), 10u);
    EXPECT_TRUE(director.hasEnded());
}

TEST_F(FrameLoopTest, WindowedLoopOpensAWindowAndDrawsOnSdlsDummyDriver) {
    // The variable is needed while start() opens the window, and is removed straight after so that
    // later tests do not inherit it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    director.start(DisplayOptions{DisplayMode::Window, 320, 180});
    unsetenv("SDL_VIDEODRIVER");
    director.runWithScene(Scene::create());
    director.setFrameLimit(3);
    director.mainLoop();
    EXPECT_EQ(director.frameCount(), 3u);
    // The visible height is 480 units and the width follows the window's shape: 480 * 320 / 180 is
    // about 853.3.
    EXPECT_EQ(director.visibleSize(), Size(480.0f * 320 / 180, 480));
    Image frame;
    EXPECT_TRUE(director.captureFrame(frame));
    // A captured frame is measured in window pixels, 320 wide, not in the units of visibleSize().
    EXPECT_EQ(frame.width(), 320);
}

// Counts the background and foreground calls, and stops and restarts the director's animation in
// them. The background test relies on that to see ticks halt and resume.
class RecordingApp : public Application {
public:
    bool didFinishLaunching() override {
        Director::instance().runWithScene(Scene::create());
        return true;
    }
    void didEnterBackground() override {
        ++backgrounds;
        Director::instance().stopAnimation();
    }
    void willEnterForeground() override {
        ++foregrounds;
        Director::instance().startAnimation();
    }
    int backgrounds = 0, foregrounds = 0;
};

TEST_F(FrameLoopTest, BackgroundCancelsTouchesReleasesKeysAndStopsTheLoopUntilForeground) {
    RecordingApp app;
    director.setApplication(&app);
    // Called by hand because this test steps the director itself instead of going through run().
    // It is what puts a scene in place.
    app.didFinishLaunching();
    std::vector<std::string> heard;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode key, Event*) { heard.push_back(std::string("up ") + keyName(key)); };
    auto* touches = EventListenerTouchAllAtOnce::create();
    touches->onTouchesCancelled = [&](const std::vector<Touch*>& all, Event*) {
        heard.push_back("cancel " + std::to_string(all.size()));
    };
    director.eventDispatcher().addEventListenerWithFixedPriority(keys, 1);
    director.eventDispatcher().addEventListenerWithFixedPriority(touches, 2);
    director.injectKey(KeyCode::Right, true);
    director.injectTouch(TouchPhase::Began, 0, {10, 10});
    director.injectTouch(TouchPhase::Began, 1, {20, 10});
    // One tick delivers the key press and both touches, so they are held when the background
    // arrives.
    director.step(1);

    director.enterBackground();
    director.enterBackground();  // minimise after focus loss: one background
    // Both touches arrive in a single cancel call, ahead of the key release. These come from
    // enterBackground() itself, as no tick has run since.
    EXPECT_EQ(heard, (std::vector<std::string>{"cancel 2", "up right"}));
    EXPECT_EQ(app.backgrounds, 1);
    // Animation is stopped, so a request for ten ticks runs none and the count stays at 1.
    director.step(10);
    EXPECT_EQ(director.frameCount(), 1u);

    director.enterForeground();
    EXPECT_EQ(app.foregrounds, 1);
    director.injectKey(KeyCode::Right, false);  // the real release, long after: already sent
    director.step(1);
    // The key was already released on entering the background, so the late release must not reach
    // the listener a second time.
    EXPECT_EQ(heard.size(), 2u);
    director.step(1);
    // One tick before the background and two after it make 3.
    EXPECT_EQ(director.frameCount(), 3u);
}

TEST_F(FrameLoopTest, ApplicationRunLaunchesRunsToTheLimitAndShutsDown) {
    // The launch flag lets one object take both paths: a launch that succeeds and one that reports
    // failure.
    struct App : Application {
        bool launch = true;
        bool didFinishLaunching() override {
            if (launch) Director::instance().runWithScene(Scene::create());
            return launch;
        }
    };
    App app;
    RunOptions options;
    options.display.mode = DisplayMode::NoDraw;
    options.frameLimit = 4;
    std::uint64_t framesRun = 0;
    // Set before run(), so the hook has to survive the start-up inside it. It keeps the count in a
    // local because run() shuts the director down before returning.
    director.setAfterTickHook([&](std::uint64_t frame) { framesRun = frame + 1; });
    EXPECT_EQ(app.run(options), Application::kExitOk);
    EXPECT_EQ(framesRun, 4u);
    EXPECT_FALSE(director.isStarted());
    EXPECT_EQ(director.runningScene(), nullptr);

    // When didFinishLaunching() returns false, run() reports it with a different exit code. Using
    // the same object also shows that run() can be called again after a full shutdown.
    app.launch = false;
    EXPECT_EQ(app.run(options), Application::kExitLaunchFailed);
}

}  // namespace
}  // namespace eng
