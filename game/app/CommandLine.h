// The flagrun command line: parsing, defaults and the usage text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/RendererPreference.h"

struct DeviceProfile;

struct LevelChoice {
    int mode = 1;     // 1 adventure, 2 challenge, 3 boss (the game-mode values)
    int number = 1;   // level number within that mode
};

struct ScreenshotRequest {
    long frame = 0;   // frames count from 1
    std::string path;
};

// The highest frame number a command line or input script may name (about
// 19 days of play): beyond it a number is a typo, not a plan.
inline constexpr long kMaxFrameNumber = 100'000'000;
// A window side (--window, the input script's "window"), in screen pixels.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;

struct CommandLineOptions {
    std::string assetDir;     // empty: the assets built next to the binary
    std::string dataDir;      // empty: the engine's default data folder for the game
    bool headless = false;
    long frames = 0;          // quit after this many frames; 0 runs until closed
    std::optional<LevelChoice> level;
    std::string inputFile, recordFile, traceFile, hostLogFile;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<unsigned long> seed;
    bool mute = false;
    int windowWidth = 0, windowHeight = 0;  // the window or headless picture, px; 0: the default
    bool fullscreen = false;
    eng::RendererPreference renderer = eng::RendererPreference::automatic;
    bool frameStats = false;  // the frame-interval distribution on stderr at exit
    std::optional<eng::LocalTime> now;     // the wall clock at the first frame
    std::string language;                  // device language code; empty: the system's
    const DeviceProfile* device = nullptr; // --device: a phone's screen and cut-out, touch only
    bool help = false, version = false;
};

// Parses argv[1..argc-1]. Options take their value as the next argument or
// after '=' ("--frames 60", "--frames=60"). On a bad command line returns
// nullopt and says what is wrong in `error`.
std::optional<CommandLineOptions> parseCommandLine(int argc, const char* const* argv,
                                                   std::string& error);

// The highest level number of each mode that the assets hold (0: none).
struct LevelCounts {
    int adventure = 0, challenge = 0, boss = 0;
};

std::string commandLineUsage(const LevelCounts& available);

// What --level and --window take ("adventure:7", "960x540"), for other readers of the same words.
bool parseLevel(std::string_view text, LevelChoice& out, std::string& error);
std::string levelName(const LevelChoice& level);
bool parseWindow(std::string_view text, CommandLineOptions& out, std::string& error);

