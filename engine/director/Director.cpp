/*
 * Drives a stack of scenes through fixed ticks, feeds them input and draws them. Scene requests
 * become entries in one queue, which is applied at once or, while a ChangeDeferral is alive, when
 * the outermost one goes away. mainLoop() turns window events into queued input, runs the ticks
 * that are due, then asks pictureToShow() whether a draw is worth it. Two flags link those steps:
 * pictureChanged_ forces a draw, while pictureMayMove_ asks for a signature comparison. start()
 * picks the renderer, but scenes can enter and tick without it.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "engine/director/FramePacer.h"
#include "engine/director/FrameStats.h"
#include "engine/director/PictureSignature.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Image.h"
#include "engine/platform/NullRenderer.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/SdlInputNames.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// While the frame loop is stopped (background), how often window events are read.
constexpr auto kBackgroundPollInterval = std::chrono::milliseconds(20);

using SteadyClock = std::chrono::steady_clock;

// The count uses the steady clock's own epoch, so a deadline computed from it can be turned back
// into a time_point for sleep_until() in mainLoop().
std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch()).count();
}

// Entry without a transition: both hooks run back to back. beginTransition() and
// finishTransition() call them separately, with the transition's ticks in between.
void enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// A scene that is not running skips the exit hooks, so one that already left when another was
// pushed over it gets just its cleanup. The pointer is raw: callers keep the scene alive across
// the hooks.
void exitScene(Scene* scene, bool cleanup) {
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (cleanup) scene->cleanup();
}

}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes that die during static destruction may still ask for it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

// Defined here because destroying the unique_ptr members needs the complete types, which the
// header only forward-declares.
Director::~Director() = default;

// --- display ---------------------------------------------------------------------

void Director::start(const DisplayOptions& options) {
    assert(!isStarted() && "start() twice without shutdown()");
    assert(options.width > 0 && options.height > 0);
    options_ = options;
    pictureChanged_ = true;
    // Seeds the last observed size, so a window that first reports the size it was opened with
    // does not reach the device observer as a resize.
    lastWidth_ = options.width;
    lastHeight_ = options.height;
    // Window mode is the one case that fills window_, and mainLoop() chooses between its paced and
    // its flat-out loop by that pointer.
    switch (options.mode) {
    case DisplayMode::Window:
        window_ = std::make_unique<Window>(options.title, options.width, options.height, options.fullscreen);
        renderer_ = SdlRenderer::createForWindow(window_->sdlWindow(), options.renderer);
        break;
    case DisplayMode::Headless:
        renderer_ = SdlRenderer::createHeadless(options.width, options.height);
        break;
    case DisplayMode::NoDraw:
        renderer_ = std::make_unique<NullRenderer>(options.width, options.height);
        break;
    }
}

void Director::shutdown() {
    // Scenes end first, while the scheduler, action manager, dispatcher and renderer they may use
    // in their exit hooks still exist.
    endAllScenes();
    pendingChanges_.clear();
    inputQueue_.clear();
    keysDown_.clear();
    virtualPad_ = ControllerKeys();
    // Forgetting the connection makes the next scripted button announce its virtual controller
    // again.
    virtualPadConnected_ = false;
    deviceObserver_ = nullptr;
    ReleasePool::current().drain();
    // Listeners hold their nodes: dropping them can free whole trees.
    eventDispatcher_->removeAllEventListeners();
    ReleasePool::current().drain();

    // The renderer was created for the window's SDL window, so it has to go before the window
    // does.
    renderer_.reset();
    window_.reset();
    eventDispatcher_ = std::make_unique<EventDispatcher>();
    actionManager_ = std::make_unique<ActionManager>();
    scheduler_ = std::make_unique<Scheduler>();

    options_ = DisplayOptions{};
    animationInterval_ = 1.0 / 60.0;
    ended_ = false;
    animating_ = true;
    inBackground_ = false;
    frames_ = 0;
    frameLimit_ = 0;
    beforeTick_ = nullptr;
    afterTick_ = nullptr;
    endRequested_ = nullptr;
    inputObserver_ = nullptr;
    application_ = nullptr;
    frameStats_ = nullptr;
}

ScreenMetrics Director::metrics() const {
    // Without a renderer the size comes from options_, which resizeWindow() also updates, so
    // layout code gets usable metrics before start().
    return renderer_ ? renderer_->metrics() : ScreenMetrics(options_.width, options_.height);
}

void Director::setAnimationInterval(double seconds) {
    assert(seconds > 0);
    animationInterval_ = seconds;
}

void Director::toggleFullscreen() {
    if (window_) window_->setFullscreen(!window_->isFullscreen());
}

bool Director::isFullscreen() const { return window_ && window_->isFullscreen(); }

// --- scenes ----------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene(nullptr)");
    assert(stack_.empty() && "runWithScene with a scene already running: use replaceScene");
    // Cleared so that a director whose last scene was popped, or which was ended, can run again.
    ended_ = false;
    // Reached when asserts are compiled out: the call then acts as a replace instead of stacking a
    // second first scene.
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    // A transition as the first scene has nothing to fade from: its scene just starts.
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    // Just the inner scene goes on the stack; the transition object is not entered and transition_
    // stays null.
    Scene* first = transition ? transition->inScene() : scene;
    stack_.emplace_back(first);
    pictureChanged_ = true;
    enterScene(first);
}

void Director::pushScene(Scene* scene) { requestChange(ChangeKind::Push, scene); }
void Director::replaceScene(Scene* scene) { requestChange(ChangeKind::Replace, scene); }
void Director::replaceAllScenes(Scene* scene) { requestChange(ChangeKind::ReplaceAll, scene); }
void Director::popScene() { requestChange(ChangeKind::Pop, nullptr); }
void Director::end() { requestChange(ChangeKind::End, nullptr); }

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

bool Director::isInTransition() const { return transition_ != nullptr; }

void Director::requestChange(ChangeKind kind, Scene* scene) {
    assert((kind == ChangeKind::Pop || kind == ChangeKind::End || scene) && "a scene change needs its scene");
    // The Ptr keeps the scene alive while the change waits, which can be until a running
    // transition is over.
    pendingChanges_.push_back(Change{kind, Ptr<Scene>(scene)});
    // At depth 0 the change is applied before the caller gets control back, so the calling scene
    // may have exited by then, unless a transition holds the change up.
    if (deferDepth_ == 0) applyChanges();
}

// Deferrals nest, for example a draw inside a tick hook: the depth goes 1, 2, 1, 0, and pending
// changes are applied at the step to 0.
Director::ChangeDeferral::ChangeDeferral(Director& director) : director_(director) { ++director_.deferDepth_; }

Director::ChangeDeferral::~ChangeDeferral() {
    if (--director_.deferDepth_ == 0) {
        director_.ticking_ = false;  // also when a callback threw out of a tick
        director_.applyChanges();
    }
}

void Director::applyChanges() {
    // Changes asked for while a transition runs wait for its end; End never waits.
    while (!pendingChanges_.empty()) {
        if (transition_ && pendingChanges_.front().kind != ChangeKind::End) return;
        // Taken out of the list before it is applied, because scene hooks can ask for further
        // changes: those append to this list and may run this loop again from inside
        // applyChange().
        Change change = std::move(pendingChanges_.front());
        pendingChanges_.erase(pendingChanges_.begin());
        applyChange(change);
    }
}

void Director::applyChange(const Change& change) {
    Scene* scene = change.scene.get();
    pictureChanged_ = true;
    switch (change.kind) {
    case ChangeKind::End:
        endAllScenes();
        // Cleared after the scenes have ended, so requests made by their exit hooks are dropped
        // along with the older ones.
        pendingChanges_.clear();
        ended_ = true;
        return;
    case ChangeKind::Pop: {
        if (stack_.empty()) return;
        // Holds the scene through its exit hooks and cleanup once the stack has let go of it.
        Ptr<Scene> top = stack_.back();
        stack_.pop_back();
        exitScene(top, true);
        if (stack_.empty()) {
            ended_ = true;
            return;
        }
        enterScene(stack_.back());
        return;
    }
    case ChangeKind::Push:
    case ChangeKind::Replace:
    case ChangeKind::ReplaceAll: {
        bool replaces = change.kind != ChangeKind::Push;
        auto* transition = dynamic_cast<TransitionScene*>(scene);
        // The duplicate check looks at the scene that will finally be shown, so wrapping a stacked
        // scene in a transition does not get it past the check.
        Scene* incoming = transition ? transition->inScene() : scene;
        if (std::any_of(stack_.begin(), stack_.end(), [&](auto& s) { return s.get() == incoming; })) {
            assert(!"the scene is already on the stack");
            ENG_LOG_ERROR("scene change ignored: the scene is already on the stack");
            return;
        }
        if (stack_.empty()) {
            // Nothing to leave: the scene (or what the transition leads to) just starts.
            stack_.emplace_back(incoming);
            enterScene(incoming);
            return;
        }
        // With A, B, C on the stack and C on top, B is removed, then A. C is left alone and then
        // leaves by the same path as an ordinary replace, with or without a transition.
        if (change.kind == ChangeKind::ReplaceAll) {
            // The scenes below the top are not running: they only let go.
            while (stack_.size() > 1) {
                Ptr<Scene> below = stack_[stack_.size() - 2];
                stack_.erase(stack_.end() - 2);
                exitScene(below, true);
            }
        }
        if (transition) {
            beginTransition(transition, replaces);
            return;
        }
        // From A, B with B on top, replacing with C gives A, C and cleans B up; pushing C gives A,
        // B, C and B merely exits. The local Ptr keeps B alive in the replace case.
        Ptr<Scene> old = stack_.back();
        if (replaces) stack_.pop_back();
        exitScene(old, replaces);
        stack_.emplace_back(scene);
        enterScene(scene);
        return;
    }
    }
}

void Director::beginTransition(TransitionScene* transition, bool replaces) {
    Scene* out = stack_.back();
    // The outgoing scene is handed over before the stack drops its reference below, since `out` is
    // still used after that.
    transition->begin(out);
    transitionReplaces_ = replaces;
    // Set before any hook runs, so a replace or push asked for by the entering scene waits until
    // this transition is finished.
    transition_ = transition;
    if (replaces) stack_.pop_back();
    stack_.emplace_back(transition);
    transition->onEnter();
    out->onExitTransitionDidStart();
    transition->inScene()->onEnter();
}

void Director::finishTransition() {
    // Local references keep all three alive while the transition drops its scenes and its place on
    // the stack is overwritten. The caller, tick(), holds a deferral: a push made directly from
    // one of these hooks would otherwise put a new scene on top, and the last assignment would
    // overwrite that one.
    Ptr<TransitionScene> transition = transition_;
    Ptr<Scene> in = transition->inScene();
    Ptr<Scene> out = transition->outScene();
    transition_ = nullptr;
    out->onExit();
    if (transitionReplaces_) out->cleanup();
    in->onEnterTransitionDidFinish();
    transition->onExit();
    transition->cleanup();
    transition->dropScenes();
    stack_.back() = in;
    // Input held back during the transition goes to the new scene now (next tick).
}

void Director::endAllScenes() {
    if (transition_) {
        Ptr<TransitionScene> transition = transition_;
        transition_ = nullptr;
        exitScene(transition->inScene(), true);
        // On a push the outgoing scene is still on the stack under the transition, so the loop
        // below cleans it up; on a replace it has left the stack and must be cleaned up here. The
        // transition itself is still on top and is popped by the loop.
        exitScene(transition->outScene(), transitionReplaces_);
        transition->dropScenes();
    }
    // Top first, as if each were popped in turn.
    while (!stack_.empty()) {
        Ptr<Scene> scene = stack_.back();
        stack_.pop_back();
        exitScene(scene, true);
    }
}

// --- frame loop ------------------------------------------------------------------

void Director::tick() {
    assert(!ticking_ && "tick() inside a tick");
    ticking_ = true;
    ChangeDeferral defer(*this);
    // Kept from before the increment, so both hooks get the same number: in the first tick each
    // receives 0, although frames_ is already 1 when the second one runs.
    const std::uint64_t frame = frames_;
    const std::uint64_t callsBefore = scheduler_->callsMade(), stepsBefore = actionManager_->stepsTaken();
    if (beforeTick_) beforeTick_(frame);
    dispatchQueuedInput();
    scheduler_->tick(kTickSeconds);
    actionManager_->tick(kTickSeconds);
    if (transition_) {
        transition_->advanceTick();
        if (transition_->isDone()) finishTransition();
    }
    // Called directly, since this tick's own deferral keeps the depth above 0 and requestChange()
    // merely queues. The new scene is in place before the after-tick hook looks at it.
    applyChanges();
    ++frames_;
    if (afterTick_) afterTick_(frame);
    applyChanges();
    if (transition_) pictureChanged_ = true;
    // Comparing the totals tells whether any update, timer or action ran. If none did and nothing
    // else changed, the loop can skip the signature as well as the draw.
    if (scheduler_->callsMade() != callsBefore || actionManager_->stepsTaken() != stepsBefore) pictureMayMove_ = true;
    // The deferral outlives this line, so scene changes asked for by destructors during the drains
    // are applied when it goes out of scope.
    ticking_ = false;
    // Drained first so that nodes let go of this tick count as orphans now.
    ReleasePool::current().drain();
    eventDispatcher_->dropOrphanedListeners();
    ReleasePool::current().drain();
}

void Director::drawRunningScene(bool present) {
    ChangeDeferral defer(*this);  // a scene must not go away while it is drawn
    renderer_->beginFrame(clearColor_);
    {
        DrawContext context(renderer_.get());
        if (Scene* scene = runningScene()) scene->visit(context, Affine{});
        // Flushed, and the context closed, before the renderer ends the frame, so that what the
        // visit gathered belongs to this frame.
        context.flush();
    }
    renderer_->endFrame(present);
}

void Director::drawFrame() {
    if (!renderer_ || !renderer_->draws()) return;
    drawRunningScene(true);
}

void Director::step(int frames) {
    // Checked before each tick, so a tick that ends the run is still followed by its draw, which
    // then has no scene and just clears. The frame limit is not looked at here; mainLoop() checks
    // it between single steps.
    for (int i = 0; i < frames && animating_ && !ended_; ++i) {
        tick();
        drawFrame();
        ReleasePool::current().drain();
    }
}

void Director::startAnimation() { animating_ = true; }

void Director::mainLoop() {
    // Counts from the last shutdown, not from the start of this loop: with 100 ticks already
    // stepped and a limit of 120, 20 more run.
    auto limitReached = [&] { return frameLimit_ > 0 && frames_ >= frameLimit_; };
    auto endIfRequested = [&] {
        if (!ended_ && endRequested_ && endRequested_()) end();
    };
    if (!window_) {
        while (!ended_ && !limitReached()) {
            endIfRequested();
            if (ended_) break;
            if (!animating_) {
                // Nothing outside a tick could start it again.
                ENG_LOG_WARN("frame loop stopped with no window: quitting after frame %llu",
                             static_cast<unsigned long long>(frames_));
                break;
            }
            step(1);
        }
        return;
    }

    // Ticks and draws each keep absolute deadlines (see FramePacer): the loop
    // sleeps until the next draw is due and runs every tick due by then.
    FramePacer ticks(kTickSeconds, kMaxTicksPerFrame);
    FramePacer draws(animationInterval_, 1);
    ticks.restart(steadyNanoseconds());
    draws.restart(steadyNanoseconds());
    constexpr auto kStillRedraw = std::int64_t(kStillRedrawSeconds * 1e9);
    // Backdated by the whole still interval, so the first turn that gets as far as drawing does so
    // even if no change is flagged.
    std::int64_t lastDrawn = steadyNanoseconds() - kStillRedraw;
    while (!ended_ && !limitReached()) {
        endIfRequested();
        if (ended_) break;
        // Read before the ticks, so input that arrived during the sleep is in the queue for this
        // turn's first tick.
        handleWindowEvents();
        if (ended_) break;
        if (!animating_) {
            std::this_thread::sleep_for(kBackgroundPollInterval);
            // The time away is not made up afterwards.
            ticks.restart(steadyNanoseconds());
            draws.restart(steadyNanoseconds());
            if (frameStats_) frameStats_->pause();
            continue;
        }
        const std::int64_t began = steadyNanoseconds();
        // The number due is taken once, but the other conditions are tested again before each
        // tick, because a tick can end the run, reach the limit or stop the animation.
        for (int due = ticks.stepsDue(began); due > 0 && !ended_ && !limitReached() && animating_; --due)
            tick();
        std::int64_t now = steadyNanoseconds();
        // pictureToShow() stands on the left because it also updates the signature and the moving
        // counters; placed second, it would be skipped on turns where the timed redraw is due.
        if (pictureToShow() || now - lastDrawn >= kStillRedraw) {
            pictureChanged_ = pictureMayMove_ = false;  // first: what the draw changes asks for the next frame
            drawFrame();
            ReleasePool::current().drain();
            lastDrawn = now = steadyNanoseconds();
            if (frameStats_) {
                frameStats_->framePresented(now);
                frameStats_->frameWorked(now - began);
            }
        } else {
            // pictureChanged_ needs no reset here: had it been set, pictureToShow() would have
            // returned true.
            pictureMayMove_ = false;
            if (frameStats_) frameStats_->pause();  // a still picture is not a long frame
        }
        // The count is ignored because a turn draws at most once, however many draw deadlines have
        // passed.
        draws.stepsDue(now);
        std::this_thread::sleep_until(SteadyClock::time_point(std::chrono::nanoseconds(draws.nextDeadline())));
    }
}

// Decides whether to draw, and avoids the cost of signatures while the picture keeps moving. After
// 30 changed comparisons in a row, the next 8 flagged frames are drawn unchecked. The 9th takes a
// signature but has no current one to compare, so it counts as changed and leaves the run alone.
// The 10th compares: a change makes the run 31 and starts another 8 skips, a match resets it to 0.
bool Director::pictureToShow() {
    if (!pictureChanged_ && !pictureMayMove_) return false;
    if (skipLeft_ > 0) {
        --skipLeft_;
        // The stored signature no longer belongs to the picture on screen once a frame is drawn
        // without taking one.
        signatureFresh_ = false;
        return true;
    }
    const std::uint64_t signature = pictureSignature(runningScene(), metrics());
    const bool changed = !signatureFresh_ || signature != drawnSignature_;
    if (signatureFresh_) {
        changedRun_ = changed ? changedRun_ + 1 : 0;
        if (changedRun_ >= kMovingFrames) skipLeft_ = kMovingSkipFrames;
    }
    signatureFresh_ = true;
    drawnSignature_ = signature;
    // A flagged change wins even when the signatures match, since it can concern something outside
    // the triangles, such as the clear colour or an uncovered window.
    return pictureChanged_ || changed;
}

void Director::displaySizeChanged() {
    pictureChanged_ = true;
    if (window_ && renderer_) {
        int width = 0, height = 0;
        window_->drawableSize(width, height);
        // The renderer is resized before visibleSize() is read, as the metrics passed to the
        // scenes come from it.
        renderer_->resize(width, height);
    }
    const Size visible = visibleSize();
    // A copy: a hook may push or pop scenes.
    std::vector<Ptr<Scene>> scenes = stack_;
    for (const Ptr<Scene>& scene : scenes) scene->notifyVisibleSizeChanged(visible);
}

void Director::handleWindowEvents() {
    Window::Events events = window_->pollEvents();
    // These are just observed. The same poll supplies the translated events in `input`, so sending
    // devices through injectDeviceInput() would queue keys twice.
    for (const DeviceInput& device : events.devices) observeDevice(device);
    for (const InputEvent& event : events.input) injectInput(event);
    if (events.resized) displaySizeChanged();
    if (events.exposed) pictureChanged_ = true;
    // Loss is handled before gain, so a poll that reports both leaves the director in the
    // foreground.
    if (events.focusLost) enterBackground();
    if (events.focusGained) enterForeground();
    if (events.quit) end();
}

// --- input -----------------------------------------------------------------------

void Director::injectInput(const InputEvent& event) { inputQueue_.push_back(event); }

void Director::injectDeviceInput(const DeviceInput& input) {
    switch (input.kind) {
    case DeviceInput::Kind::Key:
        observeDevice(input);
        // The raw code has been observed by now, so a recording keeps keys the engine has no
        // KeyCode for, while just the known ones are queued.
        if (const KeyCode key = keyFromSdlKey(input.code); key != KeyCode::Unknown) injectKey(key, input.pressed);
        break;
    case DeviceInput::Kind::PadButton: {
        if (!virtualPadConnected_) {
            virtualPadConnected_ = true;
            ENG_LOG_INFO("game controller: virtual (scripted)");
        }
        observeDevice(input);
        std::vector<InputEvent> keys;
        if (const auto button = padButtonFromSdl(input.code)) virtualPad_.button(-1, *button, input.pressed, keys);
        for (const InputEvent& key : keys) injectInput(key);
        break;
    }
    case DeviceInput::Kind::Resize:
        // Not observed here: without a window resizeWindow() does that itself, and with one the
        // window reports the size it really got.
        resizeWindow(input.width, input.height);
        break;
    }
}

void Director::resizeWindow(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // Kept in step because metrics() falls back on these when there is no renderer.
    options_.width = width;
    options_.height = height;
    if (window_) {
        // The window reports its new size itself (and may get another one from the desktop).
        window_->setSize(width, height);
        return;
    }
    observeDevice({DeviceInput::Kind::Resize, 0, false, width, height});
    // A headless renderer is made anew at the new size; the no-draw one is resized in place.
    if (renderer_ && options_.mode == DisplayMode::Headless) renderer_ = SdlRenderer::createHeadless(width, height);
    else if (renderer_) renderer_->resize(width, height);
    displaySizeChanged();
}

void Director::observeDevice(const DeviceInput& input) {
    if (input.kind == DeviceInput::Kind::Resize) {
        // A desktop may report one size several times.
        if (input.width == lastWidth_ && input.height == lastHeight_) return;
        lastWidth_ = input.width;
        lastHeight_ = input.height;
    }
    if (deviceObserver_) deviceObserver_(input, frames_);
}

// Replays the queue on a copy of keysDown_ by the same down and up rule as deliver(), changing
// neither. If the keyboard and a controller button both hold a key and the queue releases the
// keyboard's, the key is still reported.
std::vector<KeyCode> Director::keysHeld() const {
    std::vector<std::pair<KeyCode, int>> held = keysDown_;
    for (const InputEvent& event : inputQueue_) {
        if (event.kind != InputEvent::Kind::Key) continue;
        const std::pair<KeyCode, int> key{event.key, event.padButton};
        auto found = std::find(held.begin(), held.end(), key);
        if (event.pressed && found == held.end()) held.push_back(key);
        else if (!event.pressed && found != held.end()) held.erase(found);
    }
    std::vector<KeyCode> keys;  // a key held by the keyboard and a button counts once
    for (const auto& [key, padButton] : held)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return keys;
}

void Director::dispatchQueuedInput() {
    // Held back while a transition runs.
    if (transition_ || inputQueue_.empty()) return;
    std::vector<InputEvent> events;
    // Swapped out so that events injected by a listener go into the empty queue for the next tick
    // and do not disturb the list being delivered.
    events.swap(inputQueue_);
    deliver(events);
}

void Director::deliver(const std::vector<InputEvent>& events) {
    // Keys alternate down and up: a second press of a held key, or the
    // release of one already let go (say by going to the background), is
    // dropped. A key from the keyboard and one from a controller button are two.
    std::vector<InputEvent> delivered;
    delivered.reserve(events.size());
    for (const InputEvent& event : events) {
        if (event.kind == InputEvent::Kind::Key) {
            const std::pair<KeyCode, int> key{event.key, event.padButton};
            auto held = std::find(keysDown_.begin(), keysDown_.end(), key);
            // Equal means nothing would change: a press (true) of a held key (true), or a release
            // (false) of a key that is up (false). Touch events skip this test.
            if (event.pressed == (held != keysDown_.end())) continue;
            if (event.pressed) keysDown_.push_back(key);
            else keysDown_.erase(held);
        }
        delivered.push_back(event);
    }
    if (!delivered.empty()) pictureChanged_ = true;
    // The observer sees the filtered events before any listener does, so a recording leaves out
    // the dropped repeats.
    if (inputObserver_)
        for (const InputEvent& event : delivered) inputObserver_(event, frames_);
    eventDispatcher_->dispatch(delivered, runningScene());
}

// --- application lifecycle -------------------------------------------------------

void Director::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    ChangeDeferral defer(*this);  // the scene stays put while its listeners hear the cancels
    eventDispatcher_->cancelAllTouches(runningScene());
    // Collected first because deliver() erases from keysDown_ as it goes. The releases bypass the
    // queue, so they arrive even during a transition or when no further tick runs.
    std::vector<InputEvent> releases;
    for (const auto& [key, padButton] : keysDown_) releases.push_back(InputEvent::keyEvent(key, false, padButton));
    deliver(releases);
    // Going to the background does not itself stop the loop; ticks go on unless something, such as
    // this hook, calls stopAnimation().
    if (application_) application_->didEnterBackground();
}

void Director::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    pictureChanged_ = true;
    if (application_) application_->willEnterForeground();
}

// --- pictures --------------------------------------------------------------------

bool Director::captureFrame(Image& out, std::string* error) {
    if (!renderer_ || !renderer_->draws()) {
        if (error) *error = renderer_ ? "nothing is drawn in no-draw mode" : "the display is not started";
        return false;
    }
    // Drawn without presenting, so a capture does not show an extra frame, and the still-picture
    // flags and signature are left as they were.
    drawRunningScene(false);
    return renderer_->readPixels(out, error);
}

bool Director::saveScreenshot(const std::string& pngPath, std::string* error) {
    Image image;
    // The file is written only after a successful capture; otherwise `error` keeps the reason the
    // capture gave.
    return captureFrame(image, error) && image.savePng(pngPath, error);
}

}  // namespace eng
