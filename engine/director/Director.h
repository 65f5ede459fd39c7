// Director: the scene stack, the fixed-step frame loop, the display and input.
//
// Sections: services | display | scenes | frame loop | input | pictures.
//
// Time: every tick advances exactly kTickSeconds (1/60 s). One tick:
//   1. the before-tick hook (scripted input, tracing),
//   2. queued input is dispatched,
//   3. scheduler.tick(dt): the per-frame updates by priority (lower first,
//      equal priorities in the order they were scheduled; a game names its
//      phases as priorities, as the level's FrameOrder does), then the
//      timers in the order they were scheduled; then actionManager.tick(dt),
//   4. a running transition advances; scene changes asked for during the
//      tick are applied, in order,
//   5. the frame counter goes up, then the after-tick hook runs (scene
//      changes it asks for are applied right after it),
//   6. the release pool is drained and orphaned listeners are dropped.
// Windowed, the loop keeps absolute deadlines (FramePacer): it sleeps until
// the next frame is due, runs every tick due by then (at most
// kMaxTicksPerFrame, so a stall does not spiral) and draws once, so a 60 Hz
// loop shows exactly one tick per frame; headless it ticks and draws as fast
// as it can; no-draw only ticks.
// Still screens: windowed, a frame is drawn and presented only when the
// picture changed since the last one. It has when input was delivered, the
// scenes changed, a transition ran, the window was resized, uncovered or
// brought back, or the clear colour changed; when a tick only ran
// updates, timers or actions, the picture's signature (PictureSignature: its
// triangles to the pixel) says. Otherwise the loop only ticks and sleeps, and
// a still picture is shown again once every kStillRedrawSeconds. Ticks, and
// headless runs, are not affected.
//
// Scene changes (applied at the end of the tick that asked, or at once when
// asked outside ticks, draws and dispatches):
//   replace: old onExitTransitionDidStart, old onExit, old cleanup,
//            then new onEnter, new onEnterTransitionDidFinish.
//   push:    old onExitTransitionDidStart, old onExit (kept, not cleaned up),
//            then new onEnter, new onEnterTransitionDidFinish.
//   replace all: the scenes below the top (not running) are cleaned up,
//            nearest first; then as replace.
//   pop:     top onExitTransitionDidStart, onExit, cleanup, then the one
//            below onEnter, onEnterTransitionDidFinish; popping the last
//            scene ends the director.
//   transition (a TransitionScene given to replace or push): at its start the
//            old scene gets onExitTransitionDidStart and the new one onEnter;
//            both run while it lasts and input is held back; at its end the
//            old one gets onExit (and cleanup on replace), the new one
//            onEnterTransitionDidFinish, and the new one takes its place.
// The old scene always leaves before the new one enters, so a scene can
// release what the next one is about to take (music, shared singletons).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/ControllerKeys.h"
#include "engine/platform/DeviceInput.h"
#include "engine/platform/RendererPreference.h"
#include "engine/platform/ScreenMetrics.h"

namespace eng {

class ActionManager;
class Application;
class EventDispatcher;
class FrameStats;
class Image;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;
class Window;

enum class DisplayMode {
    Window,    // a resizable window (hardware accelerated where available)
    Headless,  // draws into memory with SDL's software renderer; no display needed
    NoDraw,    // draws nothing at all: pure simulation speed
};

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Window;
    // Window size in screen pixels; headless pictures have this size too.
    int width = 960;
    int height = 540;
    bool fullscreen = false;
    std::string title;
    RendererPreference renderer = RendererPreference::automatic;  // windows only
};

class Director {
public:
    static Director& instance();

    // Seconds per tick, always.
    static constexpr float kTickSeconds = 1.0f / 60.0f;
    // Windowed: the most ticks run for one drawn frame.
    static constexpr int kMaxTicksPerFrame = 5;
    // Windowed: a still picture is presented again this often, so a window
    // system that lost the window's contents without saying so gets them back.
    static constexpr double kStillRedrawSeconds = 1.0;
    // Windowed: a picture that changed in this many frames in a row is
    // moving (a scrolling level): its signature, which costs a visit of the
    // scene, is then skipped for kMovingSkipFrames drawn frames at a time.
    static constexpr int kMovingFrames = 30;
    static constexpr int kMovingSkipFrames = 8;

    // --- services ------------------------------------------------------------
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actionManager_; }
    EventDispatcher& eventDispatcher() { return *eventDispatcher_; }
    // nullptr until start().
    Renderer* renderer() const { return renderer_.get(); }

    // --- display ---------------------------------------------------------------
    // Opens the window or the headless picture. Throws PlatformError when
    // the window cannot be opened (no display). Scenes need no start() to
    // run and tick, only to draw.
    void start(const DisplayOptions& options);
    // Ends every scene, drops the renderer and window, drains the release
    // pool and gives the director a fresh scheduler, action manager and
    // dispatcher, ready for another start() (tests do this between cases).
    void shutdown();
    bool isStarted() const { return renderer_ != nullptr; }
    DisplayMode displayMode() const { return options_.mode; }

    // Design units: the visible area (480 high, width by aspect ratio) and
    // its lower-left corner. Before start() they follow DisplayOptions{}.
    Size visibleSize() const { return metrics().visibleSize(); }
    Vec2 visibleOrigin() const { return metrics().visibleOrigin(); }
    // Same as visibleSize(): the size of the window in design units.
    Size winSize() const { return visibleSize(); }
    // The size the game is laid out for (800 x 480).
    Size designSize() const { return kDesignResolution; }
    ScreenMetrics metrics() const;

    // Windowed: seconds between drawn frames (default 1/60). Ticks stay 1/60 s.
    void setAnimationInterval(double seconds);
    double animationInterval() const { return animationInterval_; }
    void setClearColor(Color4 color) {
        clearColor_ = color;
        pictureChanged_ = true;
    }
    void toggleFullscreen();
    bool isFullscreen() const;
    // What a window resize does (the frame loop calls it): the renderer takes
    // the window's new size, then every scene on the stack hears the new
    // visible size through Node::onVisibleSizeChanged.
    void displaySizeChanged();

    // --- scenes ------------------------------------------------------------------
    // The first scene: entered at once.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void replaceScene(Scene* scene);
    // Replaces the whole stack: every scene on it is discarded and `scene`
    // (or what a transition leads to) is left alone on it.
    void replaceAllScenes(Scene* scene);
    // The scene on top (a transition while one runs); nullptr before the first.
    Scene* runningScene() const;
    std::size_t sceneCount() const { return stack_.size(); }
    bool isInTransition() const;
    // Quits: every scene exits at the end of this tick and the frame loop stops.
    void end();
    bool hasEnded() const { return ended_; }

    // --- frame loop ----------------------------------------------------------------
    // Runs until end() or the frame limit; windowed in real time, otherwise
    // flat out. Window events (close, focus, F11, resize) are handled here.
    void mainLoop();
    // One tick (steps 1 to 6 above), no drawing.
    void tick();
    // Draws the running scene once (nothing in no-draw mode or before start()).
    void drawFrame();
    // `frames` x (tick, then draw when this mode draws): what the headless
    // loop does. Stops early once ended; does nothing while the animation is stopped.
    void step(int frames = 1);
    // Ticks completed since the director was made or shut down.
    std::uint64_t frameCount() const { return frames_; }
    // The loop stops once this many ticks have run (0: no limit).
    void setFrameLimit(std::uint64_t frames) { frameLimit_ = frames; }
    // Called at the start of each tick with the number of that tick (0 first).
    void setBeforeTickHook(std::function<void(std::uint64_t frame)> hook) { beforeTick_ = std::move(hook); }
    // Called at the end of each tick (scene changes applied) with its number.
    void setAfterTickHook(std::function<void(std::uint64_t frame)> hook) { afterTick_ = std::move(hook); }
    // Asked at every turn of the frame loop, in the background too (at least
    // every 20 ms): true ends the run as end() does. shutdown() forgets it.
    void setEndRequest(std::function<bool()> requested) { endRequested_ = std::move(requested); }
    // Windowed: every presented frame is noted in `stats` (the caller keeps
    // it; nullptr stops). shutdown() forgets it.
    void setFrameStats(FrameStats* stats) { frameStats_ = stats; }
    // Background: the loop keeps handling window events but neither ticks nor draws.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // --- input -------------------------------------------------------------------
    // Queues an event exactly as the platform does; it is dispatched at the
    // start of the next tick. Touch locations in design units, y up. A key
    // press while the key is down, or a release while it is up, is dropped.
    void injectInput(const InputEvent& event);
    void injectTouch(TouchPhase phase, int id, Vec2 location) { injectInput(InputEvent::touch(phase, id, location)); }
    void injectKey(KeyCode key, bool pressed) { injectInput(InputEvent::keyEvent(key, pressed)); }
    // The keys down once the input queued so far is dispatched.
    std::vector<KeyCode> keysHeld() const;
    // Sees every event as it is dispatched, with the number of the tick
    // (recording a run).
    void setInputObserver(std::function<void(const InputEvent&, std::uint64_t frame)> observer) {
        inputObserver_ = std::move(observer);
    }

    // What a device did, in SDL's codes, as the window reports it (scripts
    // play these): a key by its SDL key code, a controller button by its SDL
    // number on a virtual controller that the first button connects, a new
    // window size in screen pixels (headless: the picture's size).
    void injectDeviceInput(const DeviceInput& input);
    // Sees every device input as it arrives, with the number of the tick it
    // goes into (recording a run).
    void setDeviceObserver(std::function<void(const DeviceInput&, std::uint64_t frame)> observer) {
        deviceObserver_ = std::move(observer);
    }

    // --- application lifecycle ---------------------------------------------------
    // The hooks called on background and foreground (Application::run sets it).
    void setApplication(Application* application) { application_ = application; }
    // What losing and regaining focus or minimising does: touches down are
    // cancelled, keys held are released, then the application's hook runs.
    // Tests and scripts call these to simulate it.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }

    // --- pictures ------------------------------------------------------------------
    // Draws the current state and reads it back (size of the window or the
    // headless picture). False with a reason in no-draw mode or before start().
    bool captureFrame(Image& out, std::string* error = nullptr);
    bool saveScreenshot(const std::string& pngPath, std::string* error = nullptr);

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    enum class ChangeKind { Push, Replace, ReplaceAll, Pop, End };
    struct Change {
        ChangeKind kind;
        Ptr<Scene> scene;
    };
    void requestChange(ChangeKind kind, Scene* scene);
    void applyChanges();
    void applyChange(const Change& change);
    void beginTransition(TransitionScene* transition, bool replaces);
    void finishTransition();
    void drawRunningScene(bool present);
    // Windowed: whether the picture changed since the last frame shown (see "Still screens").
    bool pictureToShow();
    void dispatchQueuedInput();
    void handleWindowEvents();
    void endAllScenes();
    void deliver(const std::vector<InputEvent>& events);
    void observeDevice(const DeviceInput& input);
    void resizeWindow(int width, int height);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    DisplayOptions options_;
    double animationInterval_ = 1.0 / 60.0;
    Color4 clearColor_{0, 0, 0, 255};

    std::vector<Ptr<Scene>> stack_;
    TransitionScene* transition_ = nullptr;  // on top of the stack while it runs
    bool transitionReplaces_ = false;        // else the old scene stays below it
    std::vector<Change> pendingChanges_;
    // Scene changes wait while a tick, a draw or a dispatch is under way.
    class ChangeDeferral {
    public:
        explicit ChangeDeferral(Director& director);
        ~ChangeDeferral();
    private:
        Director& director_;
    };
    int deferDepth_ = 0;
    bool ticking_ = false;
    bool ended_ = false;
    bool animating_ = true;
    bool inBackground_ = false;
    // See "Still screens" above.
    bool pictureChanged_ = true;    // surely
    bool pictureMayMove_ = false;   // a tick ran updates, timers or actions
    std::uint64_t drawnSignature_ = 0;
    bool signatureFresh_ = false;  // drawnSignature_ is of the picture shown now
    int changedRun_ = 0;           // frames in a row whose picture changed
    int skipLeft_ = 0;             // moving: frames still drawn without a signature

    std::uint64_t frames_ = 0;
    std::uint64_t frameLimit_ = 0;
    std::function<void(std::uint64_t)> beforeTick_, afterTick_;
    std::function<bool()> endRequested_;
    std::function<void(const InputEvent&, std::uint64_t)> inputObserver_;
    std::vector<InputEvent> inputQueue_;
    std::vector<std::pair<KeyCode, int>> keysDown_;  // key and controller button (-1: keyboard)
    std::function<void(const DeviceInput&, std::uint64_t)> deviceObserver_;
    ControllerKeys virtualPad_;       // scripted controller buttons
    bool virtualPadConnected_ = false;
    int lastWidth_ = 0, lastHeight_ = 0;  // the window size last observed
    Application* application_ = nullptr;
    FrameStats* frameStats_ = nullptr;
};

}  // namespace eng
