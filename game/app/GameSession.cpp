/*
 * Runs the game once from parsed options: prepare checks and opens what the run needs, then run
 * sets up storage, sound, clock and language, hooks into the Director and hands control to
 * AppDelegate until the game ends. Each tick passes through beforeTick, which opens a save batch
 * and delivers the script's due events, and afterTick, which closes the batch and writes trace,
 * screenshots and recorded input. Ticks count from 0 and frames from 1, so the hooks add 1.
 * Scripts and recordings share one event type, which is why a recorded run can be played back as a
 * script. The Director's hooks and observers point into this object and are removed before run
 * returns.
 */
#include "game/app/GameSession.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/FrameStats.h"
#include "engine/director/TransitionScene.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Language.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/BuiltLevels.h"
#include "game/app/CCGlobal.h"
#include "game/app/GameVersion.h"
#include "game/app/RecordHeader.h"
#include "game/app/SavedValues.h"
#include "game/app/StopSignals.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/HostTransport.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/menus/CCMainMenu.h"
#include "game/menus/MenuParts.h"
#include "game/menus/SaveNotice.h"
#include "game/menus/customSpriteBox.h"

namespace {

// A headless run with nothing to say how long it lasts stops after this many frames.
constexpr long kDefaultHeadlessFrames = 600;
// Names the window and the default data folder ($XDG_DATA_HOME/flagrun, ...).
constexpr const char* kApplicationName = "flagrun";
// About 16666.67, kept as a fraction; it is multiplied by the whole tick count and rounded only
// afterwards.
constexpr double kMicrosecondsPerTick = 1e6 / 60;
// All the scripted clock jumps of a run together: ten of the largest.
constexpr std::int64_t kMaxClockJumpsMicroseconds = 10 * std::int64_t(kMaxClockJumpSeconds) * 1000000;
// What the trace calls a focused button that has no name of its own.
constexpr const char* kUnnamedButton = "button";
// ... and a scene whose layers have no name.
constexpr const char* kUnnamedScene = "Scene";

// What is open over the running scene: a dialog box, the level's revive
// offer, or a screen pushed over another one.
std::optional<std::string> openDialogName(const CCGameLayer* levelInScene) {
    // A dialog box comes before the revive offer, and both come before a pushed screen, so a box
    // opened on top of a pushed screen is the one named. With several boxes the last in the list
    // is taken.
    if (auto open = customSpriteBox::openDialogs(); !open.empty()) return open.back()->name();
    if (levelInScene && levelInScene->m_reliveBox && levelInScene->m_reliveBox->isVisible()) return "reliveBox";
    if (eng::Director::instance().sceneCount() > 1) return GameSession::runningSceneName();
    return std::nullopt;
}

// A skeleton boss's hit points (0 once it is beaten); the generic boss, who
// takes no hits, counts 1 while it stands and 0 once it has fallen; -1 with
// no boss on the map.
int bossHealth(const CCGameMap& map) {
    // The hit points are held at 0 from below because -1 already means that there is no boss. A
    // skeleton boss is looked at first and hides a generic one.
    if (const CCEnemy* boss = map.m_skeletonBoss) return std::max(boss->m_blood, 0);
    if (const CCEnemy* boss = map.m_genericBoss) return boss->getEnemyState() == stateDead ? 0 : 1;
    return -1;
}

// The name of the scene's first named layer ("" when none is named).
std::string mainLayerName(const eng::Scene* scene) {
    if (!scene) return {};
    for (eng::Node* child : scene->children())
        if (!child->name().empty()) return child->name();
    return {};
}

}  // namespace

// The start time is taken here rather than in run, so the frame statistics also count the time
// spent in prepare. The steady clock does not move when the system time is changed.
GameSession::GameSession(CommandLineOptions options)
    : options_(std::move(options)),
      startedAt_(std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count()) {}

GameSession::~GameSession() {
    // The transport is taken out of use before the member that owns it is destroyed.
    if (hostLog_) setHostTransport(nullptr);
    // Still open only when run did not get as far as closing it, for instance after prepare failed
    // at a later step.
    if (recordFile_) std::fclose(recordFile_);
}

// Must succeed before run is called. It also fills gaps in options_ (window size, frame limit), so
// run reads the final values. On failure `error` says why, and files opened up to that point are
// closed with the object.
bool GameSession::prepare(std::string& error) {
    // The folder and the level are judged before anything is read or saved.
    if (error = assetFolderProblem(options_.assetDir); !error.empty()) return false;
    // Only a level asked for on the command line must be there: the title starts
    // without any, and a level button whose map is missing or broken says so.
    if (options_.level)
        if (error = unbuiltLevelProblem(*options_.level, options_.assetDir); !error.empty()) return false;
    if (!options_.inputFile.empty()) {
        std::string text;
        if (!eng::readWholeFile(options_.inputFile, text, &error)) return false;
        auto events = parseInputScript(text, options_.inputFile, error);
        if (!events) return false;
        script_ = std::move(*events);
        // A recorded script says which window it was played in; a headless
        // run sees what that window saw unless told another size.
        const std::optional<RecordHeader> header = parseRecordHeader(text, error);
        // A script without a header is fine, so the empty optional alone does not tell failure
        // apart; the error text does. This relies on `error` being empty here, and the first check
        // of the function clears it by assignment.
        if (!error.empty()) {
            error = options_.inputFile + ":1: " + error;
            return false;
        }
        // Height is not tested, as both sides are set together. A windowed run keeps its own size.
        if (header && options_.headless && options_.windowWidth == 0) {
            options_.windowWidth = header->windowWidth;
            options_.windowHeight = header->windowHeight;
        }
        const bool jumps = std::any_of(script_.begin(), script_.end(),
                                       [](const InputEvent& e) { return e.kind == InputEvent::Kind::clockJump; });
        // Refused before the run starts: without --now the session's own clock is not installed,
        // so a jump would move a clock that nobody reads.
        if (jumps && !options_.now) {
            error = options_.inputFile + ": \"clock +SECONDS\" needs --now (the wall clock it moves)";
            return false;
        }
    }
    if (!options_.traceFile.empty() && !trace_.open(options_.traceFile, error)) return false;
    if (!options_.recordFile.empty()) {
        // Opened before the run so that a path that cannot be written stops it early; an existing
        // file is emptied. The header line follows in run, once the seed is known.
        recordFile_ = std::fopen(options_.recordFile.c_str(), "w");
        if (!recordFile_) {
            error = "cannot write the record file " + options_.recordFile + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!options_.hostLogFile.empty()) hostLog_ = std::make_unique<JsonLinesHostTransport>(options_.hostLogFile);
    // Gives a headless run an end, since no one can close it. A script ending at frame 900 with a
    // screenshot of frame 1200 gives 1200; with neither, the default holds. Taking the script's
    // last entry relies on its events being in frame order.
    if (options_.headless && options_.frames == 0) {
        long last = kDefaultHeadlessFrames;
        if (!script_.empty() || !options_.screenshots.empty()) {
            last = script_.empty() ? 0 : script_.back().frame;
            for (const auto& shot : options_.screenshots) last = std::max(last, shot.frame);
        }
        options_.frames = last;
    }
    return true;
}

eng::Scene* GameSession::createFirstScene(bool inLevel) {
    // The level to load is not passed along: run has put it into CCGlobal before this is called.
    return inLevel ? CCGameLayer::createScene() : menus::sceneWith(CCMainMenu::create());
}

std::string GameSession::runningSceneName() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return {};
    std::string name;
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(scene)) {
        // A transition is named by the screen it leads to (else the one it leaves).
        name = mainLayerName(transition->inScene());
        if (name.empty()) name = mainLayerName(transition->outScene());
    } else {
        name = mainLayerName(scene);
    }
    return name.empty() ? kUnnamedScene : name;
}

// Fills the sample in two parts: what holds on every screen, then the hero and map values when a
// level is being played. It only reads the game's state, and afterTick calls it once the frame's
// work is done.
TraceSample GameSession::traceSample(long frame) {
    TraceSample sample{frame, runningSceneName(), std::nullopt};
    CCGameLayer* layer = CCGameLayer::getLayerInstance();
    eng::Scene* scene = eng::Director::instance().runningScene();
    // A level layer can exist while another scene runs, so its scene is compared with the running
    // one. When they differ the level part stays empty and an open revive box is not reported.
    const bool levelRuns = layer && scene && layer->scene() == scene && layer->m_hero;
    const CCGlobal* global = CCGlobal::getGlobalInstance();
    sample.extra.lives = saved::integer(savedKeys::lives);
    // The run's own lives have a meaning only in challenge mode; -1 marks the other modes.
    sample.extra.runLives = global->m_gameMode == gameModeChallenge ? global->getCurrentLifeNum() : -1;
    sample.extra.keys = saved::number(savedKeys::key);
    sample.extra.dialog = openDialogName(levelRuns ? layer : nullptr);
    if (const eng::Node* focused = eng::MenuFocus::shownFocus())
        sample.extra.focus = focused->name().empty() ? std::string(kUnnamedButton) : focused->name();
    if (!levelRuns) return sample;
    const CCHero* hero = layer->m_hero;
    LevelTraceSample l;
    l.x = hero->position().x;
    l.y = hero->position().y;
    l.vx = layer->m_lastStep.x;
    l.vy = layer->m_lastStep.y;
    l.state = hero->m_state;
    l.body = hero->m_bodyType;
    l.face = hero->m_face;
    l.inAir = layer->m_inAir;
    l.jumps = hero->m_jumpsLeft;
    l.coins = layer->m_coinCount;
    l.time = layer->m_timeLeft;
    l.passed = layer->m_passed;
    l.dead = hero->m_isDied;
    sample.level = l;
    if (const CCGameMap* map = layer->m_map) {
        sample.extra.enemies = map->liveEnemyCount();
        sample.extra.bullets = int(map->m_bullets.size());
        sample.extra.boss = bossHealth(*map);
    }
    return sample;
}

// The order of the setup matters: folders before the store, seed, clock and language before the
// first scene, and hooks before the app starts. Everything after app.run takes the session out of
// the engine's global objects again. Returns the app's exit code, or 1 when the app ended well but
// a screenshot failed.
int GameSession::run() {
    eng::FileSystem& files = eng::FileSystem::instance();
    files.setAssetRoot(options_.assetDir);
    files.setApplicationName(kApplicationName);
    if (!options_.dataDir.empty()) files.setWritableDir(options_.dataDir);
    // A store left open by an earlier run in this process is closed after the folders are set and
    // before eng::store() is asked for, so it is not carried over into this run.
    eng::closeDefaultStore();
    saveNotice::reset();
    // A store that did not open properly is reported, but the run goes on.
    if (const std::string& problem = eng::store().openProblem(); !problem.empty())
        std::fprintf(stderr, "flagrun: %s\n", problem.c_str());

    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (options_.headless || options_.mute) audio.useSilentBackend();
    else audio.useSdlMixer();
    // --host-log takes the place of the host's own transport (on a phone, the
    // one installed when the library was loaded).
    if (hostLog_) setHostTransport(hostLog_.get());

    using namespace std::chrono;
    // Milliseconds since midnight UTC, from 0 to 86399999 (24 x 60 x 60 x 1000 in a day).
    const long timeOfDayMs =
        long(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 86400000);
    const unsigned long seed = options_.seed ? *options_.seed : static_cast<unsigned long>(timeOfDayMs);
    srand48(long(seed));
    if (recordFile_) {
        // The header holds the seed really used, also when it came from the time of day, because
        // the seed cannot be worked out from the recorded input. Without --window it names the
        // engine's default size.
        const eng::DisplayOptions display;
        const RecordHeader header{gameVersion(), options_.windowWidth > 0 ? options_.windowWidth : display.width,
                                  options_.windowWidth > 0 ? options_.windowHeight : display.height, seed,
                                  options_.level};
        std::fprintf(recordFile_, "%s\n", formatRecordHeader(header).c_str());
    }

    if (options_.now) {
        wallClock_.setLocalTime(*options_.now);
        // The start is kept apart from the jumps because each tick computes the time anew from
        // both.
        wallClockStart_ = wallClock_.microsecondsSinceEpoch();
        wallClockJumps_ = 0;
        eng::setClock(&wallClock_);
    }
    if (!options_.language.empty()) {
        language_.setLanguage(eng::languageFromLocale(options_.language));
        eng::setLanguageSource(&language_);
    }
    installStopSignals();

    // Before the app starts, because the first scene is built during launch and a level scene
    // finds its number in CCGlobal.
    if (const auto& level = options_.level) CCGlobal::getGlobalInstance()->selectLevel(level->mode, level->number);

    eng::Director& director = eng::Director::instance();
    // The hooks capture this object while the Director is a global one, so they must not stay
    // behind; the end of run replaces them with empty ones.
    director.setBeforeTickHook([this](std::uint64_t tick) { beforeTick(tick); });
    director.setAfterTickHook([this](std::uint64_t tick) { afterTick(tick); });
    director.setEndRequest(stopSignalArrived);
    if (recordFile_) {
        director.setInputObserver([this](const eng::InputEvent& e, std::uint64_t tick) { observeInput(e, tick); });
        director.setDeviceObserver([this](const eng::DeviceInput& d, std::uint64_t tick) { observeDevice(d, tick); });
        // Controls are recorded as what they do, not as the touches they cause. observeInput drops
        // those touches by their finger ids; otherwise each press would be in the file twice.
        fingers_.setObserver({
            [this](Control c, bool down, std::uint64_t frame) {
                record({long(frame), down ? InputEvent::Kind::controlDown : InputEvent::Kind::controlUp, c, 0, {}});
            },
            [this](std::uint64_t frame) { record({long(frame), InputEvent::Kind::keyPause, Control::left, 0, {}}); },
        });
    }

    // The function is stored here and called from didFinishLaunching, inside app.run. A null scene
    // makes the launch fail, and the message printed here tells the player why.
    AppDelegate app([this]() -> eng::Scene* {
        fingers_.listenToKeys();
        eng::Scene* scene = createFirstScene(options_.level.has_value());
        if (!scene)
            std::fprintf(stderr, "flagrun: the level could not be loaded (its map file is missing or "
                                 "broken; see the messages above)\n");
        return scene;
    }, !options_.level.has_value());
    eng::RunOptions run;
    // A headless run that takes no screenshot has nothing to draw for:
    // it runs at simulation speed, with the same frames and trace.
    run.display.mode = !options_.headless            ? eng::DisplayMode::Window
                       : options_.screenshots.empty() ? eng::DisplayMode::NoDraw
                                                      : eng::DisplayMode::Headless;
    run.display.title = kApplicationName;
    if (options_.windowWidth > 0) {
        run.display.width = options_.windowWidth;
        run.display.height = options_.windowHeight;
    }
    run.display.fullscreen = options_.fullscreen;
    run.display.renderer = options_.renderer;
    // Zero, in a windowed run without --frames, sets no limit.
    run.frameLimit = std::uint64_t(options_.frames);
    eng::FrameStats frameStats;
    frameStats.setStart(startedAt_);
    if (options_.frameStats) run.frameStats = &frameStats;
    const int code = app.run(run);
    if (options_.frameStats) {
        if (frameStats.intervals() == 0) std::fprintf(stderr, "flagrun: frame stats: no frame was drawn in a window\n");
        else std::fprintf(stderr, "flagrun: frame stats: %s\n", frameStats.summary().c_str());
    }
    if (code == eng::Application::kExitNoDisplay)
        std::fprintf(stderr, "flagrun: no window can be opened here; --headless runs without one\n");

    // Writes what the last afterTick held back because it belonged to a later frame. The sort is
    // stable: within one frame, events keep the order in which they happened.
    std::stable_sort(pendingRecords_.begin(), pendingRecords_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    if (recordFile_) {
        writeRecords(pendingRecords_.begin(), pendingRecords_.end());
        std::fclose(recordFile_);
        // Cleared so that the destructor does not close the file a second time.
        recordFile_ = nullptr;
    }
    pendingRecords_.clear();
    trace_.close();
    director.setBeforeTickHook({});
    director.setAfterTickHook({});
    director.setEndRequest({});
    director.setInputObserver({});
    director.setDeviceObserver({});
    // Checked after a normal end only; a run that failed has its own code and message.
    if (code == eng::Application::kExitOk) reportScreenshotsNotTaken(lastFrame_);
    // The clock and the language source are members of this session, so the engine is sent back to
    // its own before they go away.
    if (options_.now) eng::setClock(nullptr);
    if (!options_.language.empty()) eng::setLanguageSource(nullptr);
    return screenshotFailed_ && code == eng::Application::kExitOk ? 1 : code;
}

// Inserts behind the events of the same frame and never among those already delivered: with 5, 7,
// 7, 9 still to come, a new 7 goes before the 9. An event for a frame already past becomes the
// next one due. The search needs the remaining events to be in frame order.
void GameSession::addInput(const InputEvent& event) {
    const auto later = std::upper_bound(script_.begin() + long(nextScriptEvent_), script_.end(), event.frame,
                                        [](long frame, const InputEvent& e) { return frame < e.frame; });
    script_.insert(later, event);
}

void GameSession::beforeTick(std::uint64_t tick) {
    const long frame = long(tick) + 1;
    eng::Director& director = eng::Director::instance();
    // What a frame saves goes to disk at its end, all together, with one sync:
    // no frame waits on the disk in the middle of its work.
    frameStore_ = &eng::store();
    frameStore_->beginBatch();
    // The clock is set before the hook and the events, so both see this frame's time.
    if (options_.now) setWallClock(tick);
    // Called before the delivery loop, so an event the hook adds for this frame is still delivered
    // in it.
    if (frameHook_) frameHook_(frame);
    // In the background no frame passes: what follows, up to the return, happens at once.
    while (nextScriptEvent_ < script_.size() &&
           (script_[nextScriptEvent_].frame <= frame || director.isInBackground()))
        deliver(script_[nextScriptEvent_++]);
}

void GameSession::setWallClock(std::uint64_t tick) {
    // Worked out from the start each time instead of adding a step per tick, so rounding does not
    // build up: tick 1 is 16667 microseconds after the start, tick 60 exactly 1000000. The jumps
    // are part of the sum; without them the next tick would undo a jump.
    wallClock_.setMicrosecondsSinceEpoch(wallClockStart_ + wallClockJumps_ +
                                         std::llround(double(tick) * kMicrosecondsPerTick));
}

void GameSession::deliver(const InputEvent& e) {
    eng::Director& director = eng::Director::instance();
    switch (e.kind) {
    case InputEvent::Kind::controlDown:
    case InputEvent::Kind::controlUp:
        fingers_.press(e.control, e.kind == InputEvent::Kind::controlDown, true);
        break;
    case InputEvent::Kind::tap:
        // Touch down and up arrive in the same frame, with touch id 0.
        director.injectTouch(eng::TouchPhase::Began, 0, e.point);
        director.injectTouch(eng::TouchPhase::Ended, 0, e.point);
        break;
    case InputEvent::Kind::touchDown: director.injectTouch(eng::TouchPhase::Began, e.touchId, e.point); break;
    case InputEvent::Kind::touchMove: director.injectTouch(eng::TouchPhase::Moved, e.touchId, e.point); break;
    case InputEvent::Kind::touchUp: director.injectTouch(eng::TouchPhase::Ended, e.touchId, e.point); break;
    case InputEvent::Kind::keyPause: fingers_.tapPause(true); break;
    case InputEvent::Kind::keyPress:
    case InputEvent::Kind::keyDown:
    case InputEvent::Kind::keyUp: {
        using K = eng::DeviceInput::Kind;
        // A press passes both tests and sends down, then up; keyDown passes only the first and
        // keyUp only the second. Pad buttons below work the same way.
        if (e.kind != InputEvent::Kind::keyUp) director.injectDeviceInput({K::Key, e.code, true});
        if (e.kind != InputEvent::Kind::keyDown) director.injectDeviceInput({K::Key, e.code, false});
        break;
    }
    case InputEvent::Kind::padPress:
    case InputEvent::Kind::padDown:
    case InputEvent::Kind::padUp: {
        using K = eng::DeviceInput::Kind;
        if (e.kind != InputEvent::Kind::padUp) director.injectDeviceInput({K::PadButton, e.code, true});
        if (e.kind != InputEvent::Kind::padDown) director.injectDeviceInput({K::PadButton, e.code, false});
        break;
    }
    case InputEvent::Kind::window:
        // The 0 and false fill the code and pressed fields, which a resize has no use for.
        director.injectDeviceInput({eng::DeviceInput::Kind::Resize, 0, false, e.width, e.height});
        break;
    case InputEvent::Kind::appBackground: director.enterBackground(); break;
    case InputEvent::Kind::appForeground: director.enterForeground(); break;
    case InputEvent::Kind::clockJump: {
        // However many jumps a script makes, the clock stays within what dates can hold.
        const std::int64_t jump =
            std::min<std::int64_t>(std::int64_t(e.seconds) * 1000000, kMaxClockJumpsMicroseconds - wallClockJumps_);
        // Added to the total for the coming ticks, while the next line moves the clock at once for
        // what follows in this frame. When the total has reached its limit, further jumps are 0
        // long.
        wallClockJumps_ += jump;
        wallClock_.advanceSeconds(double(jump) / 1e6);
        break;
    }
    }
}

void GameSession::record(const InputEvent& event) {
    // Collected first instead of written, since an event may belong to a later frame than one
    // reported after it.
    if (recordFile_) pendingRecords_.push_back(event);
}

// Writes one line per event from `begin` up to but not including `end`, joining a matching down
// and up. The events must be sorted by frame, and only direct neighbours are joined: key 5 down
// and up in frame 12 become one press, but with another event between them both lines stay.
void GameSession::writeRecords(std::vector<InputEvent>::const_iterator begin,
                               std::vector<InputEvent>::const_iterator end) {
    for (auto it = begin; it != end; ++it) {
        InputEvent e = *it;
        // A key or button let go in the frame it went down is one press
        // (but for the key whose name "key pause" gives to the pause action).
        if (const auto next = it + 1; next != end && next->frame == e.frame && next->code == e.code &&
                                      ((e.kind == InputEvent::Kind::keyDown && next->kind == InputEvent::Kind::keyUp) ||
                                       (e.kind == InputEvent::Kind::padDown && next->kind == InputEvent::Kind::padUp)) &&
                                      formatInputEvent(e) != std::to_string(e.frame) + " keydown pause") {
            e.kind = e.kind == InputEvent::Kind::keyDown ? InputEvent::Kind::keyPress : InputEvent::Kind::padPress;
            // Skips the release that is now part of the press; the loop's own step then moves on
            // to the next event.
            ++it;
        }
        std::fprintf(recordFile_, "%s\n", formatInputEvent(e).c_str());
    }
}

void GameSession::observeDevice(const eng::DeviceInput& d, std::uint64_t tick) {
    InputEvent e;
    // Counted as in beforeTick, so a replay delivers the event ahead of the same frame.
    e.frame = long(tick) + 1;
    switch (d.kind) {
    case eng::DeviceInput::Kind::Key: e.kind = d.pressed ? InputEvent::Kind::keyDown : InputEvent::Kind::keyUp; break;
    case eng::DeviceInput::Kind::PadButton:
        e.kind = d.pressed ? InputEvent::Kind::padDown : InputEvent::Kind::padUp;
        break;
    case eng::DeviceInput::Kind::Resize: e.kind = InputEvent::Kind::window; break;
    }
    e.code = d.code;
    e.width = d.width;
    e.height = d.height;
    record(e);
}

void GameSession::observeInput(const eng::InputEvent& e, std::uint64_t tick) {
    const long frame = long(tick) + 1;
    if (e.kind == eng::InputEvent::Kind::Key) return;  // recorded as the device's key or button

    if (ControlFingers::isFingerId(e.touchId)) return;  // recorded as the control it presses
    // The starting value covers each phase other than Began and Moved, so a touch that ends in
    // another way is also recorded as let go.
    InputEvent::Kind kind = InputEvent::Kind::touchUp;
    if (e.phase == eng::TouchPhase::Began) kind = InputEvent::Kind::touchDown;
    else if (e.phase == eng::TouchPhase::Moved) kind = InputEvent::Kind::touchMove;
    // Control::left only fills the field; a touch event names no control.
    record({frame, kind, Control::left, e.touchId, e.location});
}

// Catches runs that ended early: with a screenshot of frame 300 and an end after frame 250, the
// request is reported and the exit code becomes 1. Frames beyond --frames were already refused by
// parseCommandLine.
void GameSession::reportScreenshotsNotTaken(long lastFrame) {
    for (const ScreenshotRequest& shot : options_.screenshots) {
        if (shot.frame <= lastFrame) continue;
        std::fprintf(stderr, "flagrun: no screenshot of frame %ld: the run ended after frame %ld\n", shot.frame,
                     lastFrame);
        screenshotFailed_ = true;
    }
}

void GameSession::afterTick(std::uint64_t tick) {
    const long frame = long(tick) + 1;
    lastFrame_ = frame;
    // Closes the batch on the store that beforeTick opened it on, through the kept pointer, and
    // does nothing if no batch was begun.
    if (frameStore_) frameStore_->endBatch();
    frameStore_ = nullptr;
    saveNotice::update();
    if (trace_.isOpen()) trace_.write(traceSample(frame));
    // Goes through the whole list, as several requests may name the same frame. A failure is
    // remembered for the exit code and does not stop the run.
    for (const ScreenshotRequest& shot : options_.screenshots) {
        if (shot.frame != frame) continue;
        std::string error;
        if (!eng::Director::instance().saveScreenshot(shot.path, &error)) {
            std::fprintf(stderr, "flagrun: screenshot of frame %ld: %s\n", frame, error.c_str());
            screenshotFailed_ = true;
        }
    }
    if (!recordFile_) return;
    // Events land at most two frames ahead: write those that can no longer be preceded.
    std::stable_sort(pendingRecords_.begin(), pendingRecords_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    // Everything before `done` belongs to this frame or an earlier one: at frame 10, pending
    // events of frames 10, 10 and 11 give two lines and keep the last. Cutting between frames
    // never separates a down and an up that could be joined, since those share a frame.
    auto done = std::find_if(pendingRecords_.begin(), pendingRecords_.end(),
                             [frame](const InputEvent& e) { return e.frame > frame; });
    writeRecords(pendingRecords_.begin(), done);
    pendingRecords_.erase(pendingRecords_.begin(), done);
}
