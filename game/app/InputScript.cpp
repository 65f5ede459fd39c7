/*
 * Turns the text of an input script into a list of InputEvents, and turns one event back into a
 * line of the same text. parseInputScript cuts the text into lines and words, checks the frame
 * number, and hands the words to parseAction, which fills in the event or returns the reason it
 * can't. formatInputEvent goes the other way and has to write the words parseAction reads, so a
 * changed word or field order must change in both. Parsing stops at the first bad line, and
 * nothing read before it is returned.
 */
#include "game/app/InputScript.h"

#include <charconv>
#include <cmath>

#include "engine/platform/SdlInputNames.h"
#include "game/app/CommandLine.h"
#include "game/app/QuotedText.h"

namespace {

// The words are views into `line`, not copies, so the text under it must outlive them. A carriage
// return counts as a blank, which lets scripts with CRLF line ends read the same.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool parseWhole(std::string_view text, T& out) {
    // from_chars stops at the first character it can't use, so comparing `end` with the end of the
    // text is what rejects "12x". It skips no leading blanks and takes no plus sign, and a number
    // too large for T comes back as an error in `ec`.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// from_chars also reads "inf" and "nan" as floats; the isfinite test keeps them out of the
// coordinates.
bool parseCoordinate(std::string_view text, float& out) {
    return parseWhole(text, out) && std::isfinite(out);
}

std::optional<Control> parseControl(std::string_view word) {
    // Relies on the Control values running from 0 to kControlCount - 1 without gaps. The match is
    // exact, so case matters here, unlike in key names.
    for (int c = 0; c < kControlCount; ++c)
        if (word == controlName(Control(c))) return static_cast<Control>(c);
    return std::nullopt;
}

// The words from `first` on, one space apart: SDL names may hold spaces ("left ctrl").
std::string nameFrom(const std::vector<std::string_view>& w, std::size_t first) {
    std::string name;
    for (std::size_t i = first; i < w.size(); ++i) name += (name.empty() ? "" : " ") + std::string(w[i]);
    return name;
}

// SDL's code for a key name, 0 unless the name is printable and SDL names
// the code back the same way (so recordings read back as they were).
int keyCodeOf(const std::string& name) {
    // The unsigned type matters: as a signed char, a UTF-8 byte of 0x80 or more would be negative
    // and be refused as a control character.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return 0;
    const int code = eng::sdlKeyFromName(name);
    return code != 0 && eng::sdlKeyFromName(eng::sdlKeyName(code)) == code ? code : 0;
}

// The back key is written with the script's own word, which parseAction turns into backKeyCode()
// again; other keys go by SDL's name.
std::string keyName(int code) { return code == backKeyCode() ? "back" : eng::sdlKeyName(code); }

// The action word to its kind, for the key and pad families.
struct PressAction {
    const char* word;
    InputEvent::Kind kind;
};
constexpr PressAction kKeyActions[] = {
    {"key", InputEvent::Kind::keyPress}, {"keydown", InputEvent::Kind::keyDown}, {"keyup", InputEvent::Kind::keyUp}};
constexpr PressAction kPadActions[] = {
    {"pad", InputEvent::Kind::padPress}, {"paddown", InputEvent::Kind::padDown}, {"padup", InputEvent::Kind::padUp}};

// Compares whole words, so "key" never matches "keydown" and the order of the table doesn't
// matter. The parameter takes a table of exactly three entries; one of another size won't compile.
std::optional<InputEvent::Kind> pressKind(std::string_view word, const PressAction (&actions)[3]) {
    for (const PressAction& a : actions)
        if (word == a.word) return a.kind;
    return std::nullopt;
}

std::string formatNumber(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f becomes "0.1" and a recorded point loses nothing. That short form fits well within 32
    // characters.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// Parses the words after the frame number; returns what is wrong, or empty.
std::string parseAction(const std::vector<std::string_view>& w, InputEvent& e) {
    // Needs at least two words, which parseInputScript checks before the call. On an error `e` may
    // be partly filled, and the caller drops it.
    const std::string_view action = w[1];
    const std::size_t n = w.size();
    if (action == "down" || action == "up") {
        if (n != 3) return quotedInput(action) + " wants one control: left, right, jump or fire";
        auto control = parseControl(w[2]);
        if (!control) return "unknown control " + quotedInput(w[2]) + " (left, right, jump or fire)";
        e.kind = action == "down" ? InputEvent::Kind::controlDown : InputEvent::Kind::controlUp;
        e.control = *control;
        return {};
    }
    if (action == "tap") {
        // The word count is tested first, so w[2] and w[3] are read only when they exist.
        if (n != 4 || !parseCoordinate(w[2], e.point.x) || !parseCoordinate(w[3], e.point.y))
            return "\"tap\" wants X Y (numbers)";
        e.kind = InputEvent::Kind::tap;
        return {};
    }
    if (action == "touch") {
        if (n != 6) return "\"touch\" wants down|move|up ID X Y";
        if (w[2] == "down") e.kind = InputEvent::Kind::touchDown;
        else if (w[2] == "move") e.kind = InputEvent::Kind::touchMove;
        else if (w[2] == "up") e.kind = InputEvent::Kind::touchUp;
        else return "unknown touch phase " + quotedInput(w[2]) + " (down, move or up)";
        if (!parseWhole(w[3], e.touchId) || e.touchId < 0) return "touch ID must be a whole number of 0 or more";
        if (!parseCoordinate(w[4], e.point.x) || !parseCoordinate(w[5], e.point.y))
            return "touch X Y must be numbers";
        return {};
    }
    if (auto kind = pressKind(action, kKeyActions)) {
        if (n < 3) return quotedInput(action) + " wants a key name (as SDL names it: space, return, escape, ...)";
        const std::string written = nameFrom(w, 2);
        // Lowering ASCII letters lets "Back" and "PAUSE" match the two special words below;
        // `written` keeps the original spelling for the error message.
        std::string name = written;  // SDL reads names in any case
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        e.kind = *kind;
        // Only "key pause" becomes keyPause. "keydown pause" and "keyup pause" go on to the SDL
        // name lookup like other keys.
        if (name == "pause" && e.kind == InputEvent::Kind::keyPress) e.kind = InputEvent::Kind::keyPause;
        else if (name == "back") e.code = backKeyCode();
        else if ((e.code = keyCodeOf(name)) == 0)
            return "unknown key " + quotedInput(written) + " (back, pause or an SDL key name: space, return, escape, ...)";
        return {};
    }
    if (auto kind = pressKind(action, kPadActions)) {
        if (n != 3) return quotedInput(action) + " wants one button (a, b, x, y, back, start, dpup, ...)";
        e.kind = *kind;
        // A negative code means an unknown button, so 0 is accepted here, while for keys 0 means
        // no key.
        if ((e.code = eng::sdlPadButtonFromName(w[2])) < 0)
            return "unknown controller button " + quotedInput(w[2]) + " (a, b, x, y, back, start, dpup, ...)";
        return {};
    }
    if (action == "window") {
        // With the wrong number of words `size` stays empty, finds no 'x', and fails in the same
        // test as a malformed size. "800x600" splits at index 3 into 800 and 600; "800x600x2"
        // fails because "600x2" isn't a whole number.
        const std::string_view size = n == 3 ? w[2] : std::string_view();
        const std::size_t x = size.find('x');
        if (x == std::string_view::npos || !parseWhole(size.substr(0, x), e.width) ||
            !parseWhole(size.substr(x + 1), e.height) || e.width < kMinWindowSide || e.height < kMinWindowSide ||
            e.width > kMaxWindowSide || e.height > kMaxWindowSide)
            return "\"window\" wants WxH (pixels, each from " + std::to_string(kMinWindowSide) + " to " +
                   std::to_string(kMaxWindowSide) + ")";
        e.kind = InputEvent::Kind::window;
        return {};
    }
    if (action == "app") {
        if (n == 3 && w[2] == "background") e.kind = InputEvent::Kind::appBackground;
        else if (n == 3 && w[2] == "foreground") e.kind = InputEvent::Kind::appForeground;
        else return "\"app\" wants background or foreground";
        return {};
    }
    if (action == "clock") {
        // The plus is required, then cut off because from_chars wouldn't accept it: "+90" gives
        // 90. "+-5" parses as -5 and is refused by the sign test.
        if (n != 3 || !w[2].starts_with('+') || !parseWhole(w[2].substr(1), e.seconds) || e.seconds < 0)
            return "\"clock\" wants +SECONDS (a whole number of 0 or more)";
        // The limit holds for each line, not for the sum of the jumps in a script.
        if (e.seconds > kMaxClockJumpSeconds)
            return "\"clock\" jumps at most +" + std::to_string(kMaxClockJumpSeconds) + " seconds (ten years) at once";
        e.kind = InputEvent::Kind::clockJump;
        return {};
    }
    // Reached when no family above took the word; the list in the message should grow with each
    // new action.
    return "unknown action " + quotedInput(action) +
           " (down, up, tap, touch, key, keydown, keyup, pad, paddown, padup, window, app or clock)";
}

}  // namespace

// SDL's name is looked up on the first call and the code is kept for later ones.
int backKeyCode() {
    static const int code = eng::sdlKeyFromName("AC Back");
    return code;
}

// An empty text, or one with only comments, gives an empty list rather than a failure; nullopt
// comes with the reason in `error`.
std::optional<std::vector<InputEvent>> parseInputScript(std::string_view text,
                                                        std::string_view sourceName,
                                                        std::string& error) {
    std::vector<InputEvent> events;
    long lineNumber = 0, lastFrame = 1;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t newline = text.find('\n');
        // On a last line without a newline, `newline` is npos: substr then takes all that is left,
        // and the next statement empties `text` to end the loop.
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // A comment may follow an action: "5 tap 1 2 # note" reads as "5 tap 1 2". Lines left
        // without words are skipped but still counted, so error messages give the line's true
        // number.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) continue;

        auto fail = [&](const std::string& why) {
            error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        InputEvent e;
        if (!parseWhole(words[0], e.frame) || e.frame < 1 || e.frame > kMaxFrameNumber)
            return fail("a line starts with its frame number (1 to " + std::to_string(kMaxFrameNumber) + "), got " +
                        quotedInput(words[0]));
        // Equal frames are allowed and keep their script order: 5, 5, 7 passes, while 5 followed
        // by 4 fails.
        if (e.frame < lastFrame)
            return fail("frame " + std::to_string(e.frame) + " comes after frame " +
                        std::to_string(lastFrame) + ": frames must not go down");
        if (words.size() < 2) return fail("frame " + std::to_string(e.frame) + " has no action");
        if (std::string why = parseAction(words, e); !why.empty()) return fail(why);
        lastFrame = e.frame;
        events.push_back(e);
    }
    return events;
}

// The line comes back without a newline, so the caller has to add it.
std::string formatInputEvent(const InputEvent& e) {
    std::string line = std::to_string(e.frame) + " ";
    auto point = [&] { return formatNumber(e.point.x) + " " + formatNumber(e.point.y); };
    switch (e.kind) {
    case InputEvent::Kind::controlDown: return line + "down " + controlName(e.control);
    case InputEvent::Kind::controlUp: return line + "up " + controlName(e.control);
    case InputEvent::Kind::tap: return line + "tap " + point();
    case InputEvent::Kind::touchDown: return line + "touch down " + std::to_string(e.touchId) + " " + point();
    case InputEvent::Kind::touchMove: return line + "touch move " + std::to_string(e.touchId) + " " + point();
    case InputEvent::Kind::touchUp: return line + "touch up " + std::to_string(e.touchId) + " " + point();
    case InputEvent::Kind::keyPause: return line + "key pause";
    case InputEvent::Kind::keyPress: return line + "key " + keyName(e.code);
    case InputEvent::Kind::keyDown: return line + "keydown " + keyName(e.code);
    case InputEvent::Kind::keyUp: return line + "keyup " + keyName(e.code);
    case InputEvent::Kind::padPress: return line + "pad " + eng::sdlPadButtonName(e.code);
    case InputEvent::Kind::padDown: return line + "paddown " + eng::sdlPadButtonName(e.code);
    case InputEvent::Kind::padUp: return line + "padup " + eng::sdlPadButtonName(e.code);
    case InputEvent::Kind::window: return line + "window " + std::to_string(e.width) + "x" + std::to_string(e.height);
    case InputEvent::Kind::appBackground: return line + "app background";
    case InputEvent::Kind::appForeground: return line + "app foreground";
    // The plus must be written, since parseAction refuses a clock jump without it.
    case InputEvent::Kind::clockJump: return line + "clock +" + std::to_string(e.seconds);
    }
    return line;
}
