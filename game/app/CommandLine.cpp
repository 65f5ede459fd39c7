/*
 * Turns the argument list into one CommandLineOptions value, or into a single error line at the
 * first argument it cannot accept. A loop splits off an inline value, matches the option name and
 * hands the text to a small parser that checks shape and range before the result is stored. Once
 * the loop is through, a last check compares options that depend on each other, since they may
 * come in either order. A repeated option overwrites the earlier one, except for screenshots,
 * which add up. The level and window parsers are public so that other readers accept the same
 * words, and the usage text takes its level ranges from counts the caller passes in.
 */
#include "game/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <chrono>
#include <string_view>

#include "game/app/QuotedText.h"
#include "game/app/Settings.h"
#include "engine/platform/Language.h"

namespace {

// Highest level number of each mode (adventure, challenge, boss).
constexpr int kLevelsPerMode[] = {32, 16, 5};
// Runs parallel to kLevelsPerMode, and both are indexed by mode minus 1: challenge is mode 2, so
// index 1 and 16 levels. A reordering in one table must be made in the other and in the mode
// values of LevelChoice.
constexpr const char* kModeNames[] = {"adventure", "challenge", "boss"};

// Accepts the text only when the number uses up all of it: "60" passes, while "60x", " 60", "+60"
// and the empty text fail, as does a value too large for T. A signed T lets a minus sign through,
// so callers check the range themselves. After a failure `out` may already hold the leading digits
// ("60x" leaves 60) and must not be used.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseFrame(std::string_view text, long& out) {
    return parseWhole(text, out) && out >= 1 && out <= kMaxFrameNumber;
}

bool parseScreenshot(std::string_view text, ScreenshotRequest& out, std::string& error) {
    auto colon = text.find(':');
    long frame = 0;
    // The first colon ends the frame number, so the path may hold more of them: "120:shots:a.png"
    // is frame 120 and path "shots:a.png". The parts are tested left to right, which keeps substr
    // away from a colon that was not found. An empty path is refused.
    if (colon == std::string_view::npos || !parseFrame(text.substr(0, colon), frame) ||
        colon + 1 == text.size()) {
        error = "--screenshot wants F:PATH with a frame number from 1 to " + std::to_string(kMaxFrameNumber) +
                ", got " + quotedInput(text);
        return false;
    }
    out = {frame, std::string(text.substr(colon + 1))};
    return true;
}

bool parseRenderer(std::string_view text, eng::RendererPreference& out, std::string& error) {
    if (text == "auto") out = eng::RendererPreference::automatic;
    else if (text == "gpu") out = eng::RendererPreference::gpu;
    else if (text == "software") out = eng::RendererPreference::software;
    else {
        error = "--renderer wants auto, gpu or software, got " + quotedInput(text);
        return false;
    }
    return true;
}

// What no single option can see: a screenshot the run never reaches.
bool checkTogether(const CommandLineOptions& o, std::string& error) {
    // Zero means that no --frames was given. There is no limit to compare with then, and a
    // headless run later stretches its own limit to the last screenshot.
    if (o.frames == 0) return true;
    for (const ScreenshotRequest& shot : o.screenshots) {
        if (shot.frame <= o.frames) continue;
        error = "--screenshot of frame " + std::to_string(shot.frame) + " comes after the run's last frame (--frames " +
                std::to_string(o.frames) + ")";
        return false;
    }
    return true;
}

// YYYY-MM-DDTHH:MM:SS, a real date and time of day.
bool parseNow(std::string_view text, eng::LocalTime& out, std::string& error) {
    auto field = [&](std::size_t at, std::size_t length, int& value) {
        return at + length <= text.size() && parseWhole(text.substr(at, length), value);
    };
    eng::LocalTime t;
    // The length is tested first, so the fixed positions after it are within the text. Each field
    // must consist wholly of a number: "2024-5-01T10:00:00" already fails on its length of 18.
    const bool shaped = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' &&
                        text[13] == ':' && text[16] == ':' && field(0, 4, t.year) && field(5, 2, t.month) &&
                        field(8, 2, t.day) && field(11, 2, t.hour) && field(14, 2, t.minute) &&
                        field(17, 2, t.second);
    using namespace std::chrono;
    // The calendar type checks the day against its month and year, so 2024-02-29 is accepted and
    // 2023-02-29 is not. A second of 60 is refused.
    const bool real = shaped && year_month_day{year{t.year}, month{unsigned(t.month)}, day{unsigned(t.day)}}.ok() &&
                      t.hour < 24 && t.minute < 60 && t.second < 60;
    if (!real) {
        error = "--now wants a local date and time YYYY-MM-DDTHH:MM:SS, got " + quotedInput(text);
        return false;
    }
    // Written only after all checks have passed, so a refused text leaves the caller's value as it
    // was.
    out = t;
    return true;
}

}  // namespace

// The reverse of parseLevel: mode 2, number 5 gives "challenge:5". The mode must be 1, 2 or 3,
// because it indexes the table without a check.
std::string levelName(const LevelChoice& level) {
    return std::string(kModeNames[level.mode - 1]) + ":" + std::to_string(level.number);
}

// Looks the mode word up in the table and checks the number against that mode's highest level.
// "boss:3" matches at m = 2 and gives mode 3, number 3; "boss:6" is refused because that mode ends
// at 5. Whether the level's map is present is not asked here: GameSession::prepare does that once
// the asset folder is known.
bool parseLevel(std::string_view text, LevelChoice& out, std::string& error) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        error = "--level wants MODE:N (adventure:N, challenge:N or boss:N), got " + quotedInput(text);
        return false;
    }
    std::string_view mode = text.substr(0, colon), number = text.substr(colon + 1);
    for (int m = 0; m < 3; ++m) {
        if (mode != kModeNames[m]) continue;
        int n = 0;
        if (!parseWhole(number, n) || n < 1 || n > kLevelsPerMode[m]) {
            error = "--level " + std::string(mode) + " wants a level from 1 to " +
                    std::to_string(kLevelsPerMode[m]) + ", got " + quotedInput(number);
            return false;
        }
        out = {m + 1, n};
        return true;
    }
    error = "--level: unknown mode " + quotedInput(mode) + " (adventure, challenge or boss)";
    return false;
}

// Splits at the first 'x', so "960x540x2" fails because "540x2" is not a whole number. Both sides
// are checked before either is stored: an error leaves the size in `o` unchanged, and a size other
// than 0 means that both fields were set together.
bool parseWindow(std::string_view text, CommandLineOptions& o, std::string& error) {
    auto x = text.find('x');
    int width = 0, height = 0;
    if (x == std::string_view::npos || !parseWhole(text.substr(0, x), width) ||
        !parseWhole(text.substr(x + 1), height) || width < kMinWindowSide || height < kMinWindowSide ||
        width > kMaxWindowSide || height > kMaxWindowSide) {
        error = "--window wants WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinWindowSide) + " to " +
                std::to_string(kMaxWindowSide) + ", got " + quotedInput(text);
        return false;
    }
    o.windowWidth = width;
    o.windowHeight = height;
    return true;
}

std::optional<CommandLineOptions> parseCommandLine(int argc, const char* const* argv,
                                                   std::string& error) {
    CommandLineOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only a name starting with two dashes is split, and at its first '=': "--assets=a=b"
        // gives the value "a=b". "-h=1" stays whole and ends up as an unknown option.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // For options that are on or off. An inline value is an error rather than ignored, so
        // "--mute=0" cannot switch the sound off by mistake.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        // Takes the inline value if there is one, else the next argument, and moves `i` past it so
        // that the loop does not read it as an option. The next argument is taken whatever it
        // looks like: in "--frames --mute" the text "--mute" becomes the frame count and is then
        // refused as a number.
        auto value = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // A view into argv, not a copy; what outlives the parsing is copied into strings of the
        // options.
        std::string_view v;
        if (name == "--headless") {
            if (!flag(o.headless)) return std::nullopt;
        } else if (name == "--mute") {
            if (!flag(o.mute)) return std::nullopt;
        } else if (name == "--fullscreen") {
            if (!flag(o.fullscreen)) return std::nullopt;
        } else if (name == "--frame-stats") {
            if (!flag(o.frameStats)) return std::nullopt;
        } else if (name == "--help" || name == "-h") {
            if (!flag(o.help)) return std::nullopt;
        } else if (name == "--version") {
            if (!flag(o.version)) return std::nullopt;
        } else if (name == "--assets" || name == "--data-dir" || name == "--input" ||
                   name == "--record" || name == "--trace" || name == "--host-log") {
            if (!value(v)) return std::nullopt;
            // An empty path in the options stands for "not given", so "--assets=" would silently
            // select the default if it were let through.
            if (v.empty()) {
                error = std::string(name) + " needs a non-empty value";
                return std::nullopt;
            }
            // The last arm has no test of its own and stands for --host-log. An option added to
            // the condition above needs its own arm here, or its value would land in hostLogFile.
            std::string& target = name == "--assets"     ? o.assetDir
                                  : name == "--data-dir" ? o.dataDir
                                  : name == "--input"    ? o.inputFile
                                  : name == "--record"   ? o.recordFile
                                  : name == "--trace"    ? o.traceFile
                                                         : o.hostLogFile;
            target = std::string(v);
        } else if (name == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseFrame(v, o.frames)) {
                error = "--frames wants a whole number from 1 to " + std::to_string(kMaxFrameNumber) + ", got " +
                        quotedInput(v);
                return std::nullopt;
            }
        } else if (name == "--level") {
            LevelChoice level;
            // Whichever of the two steps fails has filled `error`; the parser does not run when
            // there is no value.
            if (!value(v) || !parseLevel(v, level, error)) return std::nullopt;
            o.level = level;
        } else if (name == "--screenshot") {
            ScreenshotRequest shot;
            if (!value(v) || !parseScreenshot(v, shot, error)) return std::nullopt;
            o.screenshots.push_back(shot);
        } else if (name == "--window") {
            if (!value(v) || !parseWindow(v, o, error)) return std::nullopt;
        } else if (name == "--renderer") {
            if (!value(v) || !parseRenderer(v, o.renderer, error)) return std::nullopt;
        } else if (name == "--seed") {
            unsigned long seed = 0;
            if (!value(v)) return std::nullopt;
            // The type is unsigned, so the number parser itself refuses a minus sign and no range
            // check is needed.
            if (!parseWhole(v, seed)) {
                error = "--seed wants a whole number of 0 or more, got " + quotedInput(v);
                return std::nullopt;
            }
            o.seed = seed;
        } else if (name == "--now") {
            eng::LocalTime now;
            if (!value(v) || !parseNow(v, now, error)) return std::nullopt;
            o.now = now;
        } else if (name == "--language") {
            if (!value(v)) return std::nullopt;
            // The lookup serves as a test only. The text is stored as typed, and GameSession::run
            // looks it up again when it installs the language.
            if (eng::languageFromLocale(v) == eng::Language::Unknown) {
                // Says what would work: the game's own languages and the other device languages it knows.
                std::string own, others;
                for (const settings::LanguageChoice& choice : settings::kLanguages)
                    own += (own.empty() ? "" : ", ") + std::string(choice.code);
                for (std::string_view code : eng::languageCodes()) {
                    const bool isOwn =
                        std::any_of(std::begin(settings::kLanguages), std::end(settings::kLanguages),
                                    [&](const settings::LanguageChoice& c) { return c.code == code; });
                    if (!isOwn) others += (others.empty() ? "" : ", ") + std::string(code);
                }
                error = "--language: no language " + quotedInput(v) + "; the game has " + own +
                        " (other device languages it knows, shown in English: " + others + ")";
                return std::nullopt;
            }
            o.language = std::string(v);
        } else {
            // Reached by plain words too, as no argument is accepted without an option before it.
            // The whole argument is quoted, with its inline value.
            error = "unknown option " + quotedInput(arg) + " (see --help)";
            return std::nullopt;
        }
    }
    if (!checkTogether(o, error)) return std::nullopt;
    return o;
}

namespace {

// A count of 7 for adventure gives "adventure:N (1-7)", and 0 gives "adventure: none built". The
// range is what the caller found in the assets, which can be less than what parseLevel accepts.
std::string levelRange(const char* mode, int count) {
    if (count == 0) return std::string(mode) + ": none built";
    return std::string(mode) + ":N (1-" + std::to_string(count) + ")";
}

}  // namespace

std::string commandLineUsage(const LevelCounts& available) {
    // Adjacent literals join by themselves; the plus signs work because one side of each is a
    // std::string from levelRange. The defaults are written out by hand, so the 600 frames here
    // must follow kDefaultHeadlessFrames in GameSession.cpp.
    return "usage: flagrun [options]\n"
           "  --assets DIR         asset root (default: the assets built next to the binary)\n"
           "  --data-dir DIR       saved data folder (default $XDG_DATA_HOME/flagrun,\n"
           "                       else ~/.local/share/flagrun)\n"
           "  --headless           no window and no audio device; frames run as fast as they compute\n"
           "  --frames N           quit after N frames (headless default: the last scripted\n"
           "                       or screenshot frame, else 600)\n"
           "  --level MODE:N       start in a level: " +
           levelRange("adventure", available.adventure) + ",\n"
           "                       " + levelRange("challenge", available.challenge) + ", " +
           levelRange("boss", available.boss) + "\n"
           "  --input FILE         play scripted input\n"
           "  --record FILE        write every input event of the run to FILE, same format\n"
           "  --screenshot F:PATH  save frame F as a PNG (repeatable)\n"
           "  --trace FILE         one JSON line per frame\n"
           "  --host-log FILE      append every host message as one JSON line\n"
           "  --seed N             seed the random generator with N instead of the time of day\n"
           "  --mute               no sound\n"
           "  --window WxH         window (or headless picture) size in pixels (default 960x540)\n"
           "  --fullscreen         start in full screen\n"
           "  --renderer R         auto (hardware OpenGL if there is one, else software), gpu or software\n"
           "  --frame-stats        print the distribution of frame intervals at exit (windowed)\n"
           "  --now YYYY-MM-DDTHH:MM:SS  the local wall clock at the first frame; it then\n"
           "                       advances 1/60 s per frame\n"
           "  --language CODE      the device language (en, zh, ...) instead of the system's\n"
           "  --help, --version\n"
           "Input script: one event per line, FRAME ACTION ..., '#' starts a comment:\n"
           "  down|up left|right|jump|fire    tap X Y    touch down|move|up ID X Y\n"
           "  key back|pause    app background|foreground    clock +SECONDS (with --now)\n"
           "  (X Y in design units, y up; in the background no frame passes)\n"
           "Keys (the defaults; the settings screen changes them): Left/A, Right/D walk;\n"
           "      Up/W/Space jump; X/J/Left Ctrl fire; P pause; Escape/Backspace back;\n"
           "      F11 full screen.\n"
           "Settings, saved in save.db of the data folder (a tester may preset them;\n"
           "a value out of range reads as the default):\n"
           "  SETTINGS_MUSIC, SETTINGS_EFFECTS  volume in per cent, 0-100 (default 100)\n"
           "  SETTINGS_CONTROLS    on-screen control opacity in per cent, 20-100 (default 100)\n"
           "  SETTINGS_LANGUAGE    \"\" the device's (default), en or zh\n"
           "  SETTINGS_KEYS, SETTINGS_PAD  JSON: action (left, right, jump, fire, pause,\n"
           "                       back) -> list of SDL key or button names, e.g.\n"
           "                       {\"jump\":[\"k\"]}; absent: the defaults above\n";
}
