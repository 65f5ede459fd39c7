/*
 * Runs one session from opening the display to shutdown and turns the outcome into an exit code.
 * The limit and statistics are set after start() and before didFinishLaunching(), so the game can
 * still change them there.
 */
#include "engine/director/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformError.h"

namespace eng {

int Application::run(const RunOptions& options) {
    Director& director = Director::instance();
    try {
        director.start(options.display);
    } catch (const PlatformError& error) {
        ENG_LOG_ERROR("%s", error.what());
        return options.display.mode == DisplayMode::Window ? kExitNoDisplay : kExitLaunchFailed;
    }
    director.setApplication(this);
    director.setFrameLimit(options.frameLimit);
    director.setFrameStats(options.frameStats);
    if (!didFinishLaunching()) {
        director.shutdown();
        return kExitLaunchFailed;
    }
    director.mainLoop();
    director.shutdown();
    return kExitOk;
}

}  // namespace eng
