// Application: what the game gives the engine to start it and to tell it
// about the app going to the background and coming back.
//
// The game's main() fills RunOptions from its command line and calls run():
// the display opens, didFinishLaunching() runs the first scene, the frame
// loop runs until Director::end() or the frame limit, and everything shuts
// down. Per-frame hooks, input injection and screenshots are set on the
// Director before or inside didFinishLaunching().
#pragma once

#include <cstdint>

#include "engine/director/Director.h"

namespace eng {

struct RunOptions {
    DisplayOptions display;
    // Quit after this many ticks (0: no limit).
    std::uint64_t frameLimit = 0;
    // Where a windowed loop notes its frame intervals (nullptr: nowhere).
    FrameStats* frameStats = nullptr;
};

class Application {
public:
    virtual ~Application() = default;

    // Exit codes of run().
    static constexpr int kExitOk = 0;
    static constexpr int kExitLaunchFailed = 1;  // didFinishLaunching returned false
    static constexpr int kExitNoDisplay = 2;     // the window could not be opened

    // Called once the display is open; runs the first scene. False quits.
    virtual bool didFinishLaunching() = 0;
    // Focus lost or window minimised (never headless unless simulated).
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}

    // Runs the whole session; returns an exit code. Errors are logged.
    int run(const RunOptions& options);
};

}  // namespace eng
