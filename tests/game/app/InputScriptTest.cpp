/*
 * Checks the text form of input events in both directions: parseInputScript turns script text into
 * a list of events, and formatInputEvent turns one event back into a line without its newline.
 * Round trips compare either the events or the text, so a value lost on the way shows up. Bad
 * scripts must give no list and an error that starts with the file name and line number. Frames
 * may repeat within a script but may not go down.
 */
#include <gtest/gtest.h>

#include "game/app/InputScript.h"

namespace {

using Kind = InputEvent::Kind;

// The twelve lines give ten events, since the comment line and the blank one give none. The text
// also has a comment after an action, a tab as separator, a carriage return before a newline and a
// last line with no newline.
TEST(InputScript, ParsesEveryActionWithCommentsAndBlankLines) {
    const char* text =
        "# walk, jump and look around\n"
        "\n"
        "1 down right   # hold right\n"
        "30\tdown jump\r\n"
        "31 up jump\n"
        "40 tap 400 240.5\n"
        "41 touch down 3 10 20\n"
        "41 touch move 3 -1.5 20\n"
        "42 touch up 3 11 21\n"
        "50 key back\n"
        "60 key pause\n"
        "61 up fire";
    std::string error;
    auto events = parseInputScript(text, "walk.txt", error);
    ASSERT_TRUE(events) << error;
    // Fatal on a wrong count, because the checks below index up to 9.
    ASSERT_EQ(events->size(), 10u);
    const auto& e = *events;
    EXPECT_EQ(e[0], (InputEvent{1, Kind::controlDown, Control::right, 0, {}}));
    EXPECT_EQ(e[1], (InputEvent{30, Kind::controlDown, Control::jump, 0, {}}));
    EXPECT_EQ(e[2], (InputEvent{31, Kind::controlUp, Control::jump, 0, {}}));
    // The whole event is compared, so fields that an action does not use must keep their defaults;
    // for a tap that includes the control, which stays at left.
    EXPECT_EQ(e[3], (InputEvent{40, Kind::tap, Control::left, 0, {400, 240.5f}}));
    EXPECT_EQ(e[4], (InputEvent{41, Kind::touchDown, Control::left, 3, {10, 20}}));
    EXPECT_EQ(e[5], (InputEvent{41, Kind::touchMove, Control::left, 3, {-1.5f, 20}}));
    EXPECT_EQ(e[6], (InputEvent{42, Kind::touchUp, Control::left, 3, {11, 21}}));
    EXPECT_EQ(e[7].kind, Kind::keyPress);
    // "key back" carries a key code, while "key pause" has a kind of its own and needs none.
    EXPECT_EQ(e[7].code, backKeyCode());
    EXPECT_EQ(e[8].kind, Kind::keyPause);
    EXPECT_EQ(e[9], (InputEvent{61, Kind::controlUp, Control::fire, 0, {}}));
}

TEST(InputScript, FormattedEventsParseBackExactly) {
    const std::vector<InputEvent> events = {
        {1, Kind::controlDown, Control::left, 0, {}},
        {2, Kind::controlUp, Control::fire, 0, {}},
        {3, Kind::tap, Control::left, 0, {0.1f, 479.99f}},
        {4, Kind::touchDown, Control::left, 7, {123.456f, 1e-3f}},
        {4, Kind::touchMove, Control::left, 7, {-5, 2}},
        {5, Kind::touchUp, Control::left, 7, {800, 480}},
        {6, Kind::keyPress, Control::left, 0, {}, 0, backKeyCode()},
        {9, Kind::keyPause, Control::left, 0, {}},
    };
    std::string text;
    for (const auto& e : events) text += formatInputEvent(e) + "\n";
    std::string error;
    auto back = parseInputScript(text, "rec.txt", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, events);
}

// Key names may contain a space, so the name is not just the next word. Case is ignored on reading
// and written back in lower case: "Left Ctrl" returns as "left ctrl".
TEST(InputScript, KeysButtonsAndWindowSizesGoByTheirSdlNames) {
    const char* text =
        "1 key return\n"
        "2 keydown Left Ctrl\n"
        "3 keyup left ctrl\n"
        "4 key f11\n"
        "5 pad a\n"
        "6 paddown dpup\n"
        "7 padup back\n"
        "8 window 1200x540\n"
        "9 keydown x\n";
    std::string error;
    auto events = parseInputScript(text, "keys.txt", error);
    ASSERT_TRUE(events) << error;
    std::string formatted;
    for (const auto& e : *events) formatted += formatInputEvent(e) + "\n";
    EXPECT_EQ(formatted,
              "1 key return\n2 keydown left ctrl\n3 keyup left ctrl\n4 key f11\n5 pad a\n6 paddown dpup\n"
              "7 padup back\n8 window 1200x540\n9 keydown x\n");
    // Two spellings of one key must give the same code, or a release would not match its press.
    EXPECT_EQ((*events)[1].code, (*events)[2].code);
    EXPECT_EQ((*events)[7].width, 1200);
    EXPECT_EQ((*events)[7].height, 540);
}

// All three events fall on frame 10, so their order in the list is what says that the clock jumped
// while the app was in the background.
TEST(InputScript, TheAppsLifecycleAndClockJumpsRoundTrip) {
    std::string error;
    auto events = parseInputScript("10 app background\n10 clock +1300\n10 app foreground\n", "away.txt", error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 3u);
    EXPECT_EQ((*events)[0].kind, Kind::appBackground);
    EXPECT_EQ((*events)[1].kind, Kind::clockJump);
    EXPECT_EQ((*events)[1].seconds, 1300);
    EXPECT_EQ((*events)[2].kind, Kind::appForeground);
    std::string text;
    for (const auto& e : *events) text += formatInputEvent(e) + "\n";
    EXPECT_EQ(text, "10 app background\n10 clock +1300\n10 app foreground\n");
}

TEST(InputScript, BadLinesAreReportedWithFileAndLine) {
    struct Case { const char* text; const char* mentions; };
    // The clock rows tell two failures apart. 9223372036854775807 still fits a signed 64-bit
    // integer, so it is read and then refused as over the limit; one more does not fit and gets
    // the message about the form. 316224001 is one past the limit itself.
    const Case cases[] = {
        {"1 down up", "unknown control"},
        {"1 down", "wants one control"},
        {"x down left", "frame number"},
        {"0 down left", "frame number"},
        {"5", "no action"},
        {"1 tap 3", "tap"},
        {"1 tap 3 nan", "tap"},
        {"1 tap 3 inf", "tap"},
        {"1 touch press 0 1 1", "touch phase"},
        {"1 touch down -2 1 1", "touch ID"},
        {"1 touch down 1 1", "touch"},
        {"1 key homely", "unknown key"},
        {"1 keydown", "wants a key name"},
        {"1 pad z", "unknown controller button"},
        {"1 paddown a b", "wants one button"},
        {"1 window 800", "WxH"},
        {"1 window 10x10", "WxH"},
        {"1 window 800x480x2", "WxH"},
        {"1 jump", "unknown action"},
        {"1 tap 1e99 2", "tap"},
        {"100000001 down left", "frame number (1 to 100000000)"},
        {"1 key \x1b[2Jhome", "unknown key \"\\x1b[2Jhome\""},
        {"1 ju\x7fmp", "unknown action \"ju\\x7fmp\""},
        // A byte-order mark, bytes that are not UTF-8 and an overlong form are shown escaped; real letters as they are.
        {"1 ju\xef\xbb\xbfmp", "unknown action \"ju\\ufeffmp\""},
        {"1 ju\xffmp", "unknown action \"ju\\xffmp\""},
        {"1 ju\xc0\xafmp", "unknown action \"ju\\xc0\\xafmp\""},
        {"1 ju\xc2\x9bmp", "unknown action \"ju\\u009bmp\""},
        {"1 saut\xc3\xa9", "unknown action \"saut\xc3\xa9\""},
        {"1 app sleep", "background or foreground"},
        {"1 clock 60", "+SECONDS"},
        {"1 clock +-5", "+SECONDS"},
        {"1 clock +1.5", "+SECONDS"},
        {"1 clock +9223372036854775807", "at most"},
        {"1 clock +9223372036854775808", "+SECONDS"},
        {"1 clock +316224001", "at most +316224000 seconds"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseInputScript(std::string("# header\n") + c.text, "s.txt", error)) << c.text;
        // rfind with position 0 can match only at the start, which makes this a test for a prefix.
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(InputScript, FramesMustNotGoDown) {
    std::string error;
    EXPECT_FALSE(parseInputScript("5 down left\n5 up left\n4 down right\n", "s.txt", error));
    EXPECT_EQ(error.rfind("s.txt:3: ", 0), 0u) << error;
}

}  // namespace
