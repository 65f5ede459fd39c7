// GameSession: one run of flagrun as its command line asks: the folders, the
// sound, the host log, the seed, the first scene, scripted and recorded
// input, the per-frame trace and the screenshots.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FakeClock.h"
#include "engine/platform/FakeLanguage.h"
#include "game/app/CommandLine.h"
#include "game/app/InputScript.h"
#include "game/app/TraceWriter.h"
#include "game/level/ControlFingers.h"

class HostTransport;
namespace eng {
class KeyValueStore;
class Scene;
struct InputEvent;
struct DeviceInput;
}

class GameSession {
public:
    explicit GameSession(CommandLineOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads the input script and opens the output files; false with a reason.
    bool prepare(std::string& error);
    // Runs the game to its end; returns the process exit code.
    int run();

    // A tool that steers the run (the replay search) sees each frame before it
    // runs, before that frame's scripted input is delivered, and may add input
    // for that frame or later ones with addInput.
    void setFrameHook(std::function<void(long frame)> hook) { frameHook_ = std::move(hook); }
    // Plays `event` like a line of the input script.
    void addInput(const InputEvent& event);

    // The class name of the running scene's main layer, a transition named by
    // the screen it leads to; "Scene" for a scene with no named layer, ""
    // with no scene at all.
    static std::string runningSceneName();
    // What the trace shows for the frame that just ran.
    static TraceSample traceSample(long frame);
    // The first scene: the title screen, or with `inLevel` the level the
    // global state names (--level).
    static eng::Scene* createFirstScene(bool inLevel);

private:
    void beforeTick(std::uint64_t tick);
    void afterTick(std::uint64_t tick);
    void deliver(const InputEvent& event);
    // The --now clock at the start of a tick: the first frame's time, 1/60 s
    // per tick since, plus the scripted jumps.
    void setWallClock(std::uint64_t tick);
    void record(const InputEvent& event);
    void observeInput(const eng::InputEvent& event, std::uint64_t tick);
    void observeDevice(const eng::DeviceInput& input, std::uint64_t tick);
    // Writes recorded events, a key or button that went down and up in one frame as one press.
    void writeRecords(std::vector<InputEvent>::const_iterator begin, std::vector<InputEvent>::const_iterator end);
    // A screenshot whose frame the run never reached is an error, not a skip.
    void reportScreenshotsNotTaken(long lastFrame);

    CommandLineOptions options_;
    std::vector<InputEvent> script_;
    std::size_t nextScriptEvent_ = 0;
    TraceWriter trace_;
    std::FILE* recordFile_ = nullptr;
    std::vector<InputEvent> pendingRecords_;   // recorded, not yet written (frame order)
    std::unique_ptr<HostTransport> hostLog_;
    ControlFingers fingers_;
    bool screenshotFailed_ = false;
    long lastFrame_ = 0;  // the last frame that ran
    std::int64_t startedAt_;  // steady clock, nanoseconds: the start of the program, near enough
    eng::FakeClock wallClock_;            // used with --now
    std::int64_t wallClockStart_ = 0;     // microseconds since the epoch at the first frame
    std::int64_t wallClockJumps_ = 0;     // microseconds of scripted clock jumps
    eng::FakeLanguage language_;          // used with --language
    std::function<void(long frame)> frameHook_;
    eng::KeyValueStore* frameStore_ = nullptr;  // the store whose batch the running frame holds
};
