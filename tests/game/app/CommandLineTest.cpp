/*
 * Feeds argument lists to parseCommandLine and checks the options or the error text that comes
 * back. The tests go through a local parse helper, which supplies the program name and hands the
 * error string on to the caller. Accepted input is checked field by field, after an assertion that
 * a result exists. Refused input must give no result and an error containing a given fragment, so
 * the wording of those fragments is part of what is tested. The usage text is checked separately,
 * from level counts passed in directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/app/CommandLine.h"

namespace {

// Takes the list by value so that it can put the program name in front, where argv[0] stands in a
// real call; the count passed on includes it. The pointers are borrowed, so the strings behind
// them must live until the call returns.
std::optional<CommandLineOptions> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "flagrun");
    return parseCommandLine(int(args.size()), args.data(), error);
}

// Mixes "--name value" with "--name=value" in one call, so a value taken from the wrong argument
// would shift all that follow.
TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    std::string error;
    auto o = parse({"--assets", "A", "--data-dir=D", "--headless", "--frames", "120", "--level",
                    "challenge:16", "--input", "in.txt", "--record=rec.txt", "--screenshot",
                    "120:s.png", "--screenshot=7:dir/t:2.png", "--trace", "t.jsonl", "--host-log",
                    "h.jsonl", "--seed", "42", "--mute"},
                   error);
    // Stops here on failure, since the lines below read through the optional.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->assetDir, "A");
    EXPECT_EQ(o->dataDir, "D");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    ASSERT_TRUE(o->level);
    EXPECT_EQ(o->level->mode, 2);
    EXPECT_EQ(o->level->number, 16);
    EXPECT_EQ(o->inputFile, "in.txt");
    EXPECT_EQ(o->recordFile, "rec.txt");
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[0].frame, 120);
    EXPECT_EQ(o->screenshots[0].path, "s.png");
    EXPECT_EQ(o->screenshots[1].frame, 7);
    // The frame ends at the first colon, so a path may hold colons of its own: "7:dir/t:2.png" is
    // frame 7 and path "dir/t:2.png".
    EXPECT_EQ(o->screenshots[1].path, "dir/t:2.png");
    EXPECT_EQ(o->traceFile, "t.jsonl");
    EXPECT_EQ(o->hostLogFile, "h.jsonl");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_TRUE(o->mute);
    EXPECT_FALSE(o->help);
}

TEST(CommandLine, LevelModesMapToGameModesWithinTheirRanges) {
    struct Case { const char* text; int mode, number; };
    // Both ends of the adventure range, 1 and 32, must be accepted; 33 is refused in the table of
    // bad input further down. Adventure is mode 1 and boss is mode 3, with challenge as 2 in the
    // test above.
    for (Case c : {Case{"adventure:1", 1, 1}, Case{"adventure:32", 1, 32}, Case{"boss:5", 3, 5}}) {
        std::string error;
        auto o = parse({"--level", c.text}, error);
        ASSERT_TRUE(o && o->level) << c.text << ": " << error;
        EXPECT_EQ(o->level->mode, c.mode) << c.text;
        EXPECT_EQ(o->level->number, c.number) << c.text;
    }
}

TEST(CommandLine, ReadsTheWallClockAndTheLanguage) {
    std::string error;
    auto o = parse({"--now", "2024-01-31T23:59:30", "--language=zh"}, error);
    ASSERT_TRUE(o) << error;
    ASSERT_TRUE(o->now);
    // The seventh field has no counterpart in the text and must come out as 0.
    EXPECT_EQ(*o->now, (eng::LocalTime{2024, 1, 31, 23, 59, 30, 0}));
    EXPECT_EQ(o->language, "zh");
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    struct Case { std::vector<const char*> args; const char* mentions; };
    // Several rows sit just past a limit, such as adventure:33, boss:6 and 100000001 frames.
    // Others have the right shape but an impossible value: 2024-02-30 is no day, and hour 24 is
    // refused. The screenshot at frame 11 is valid alone and fails only against --frames 10.
    const Case cases[] = {
        {{"--level", "adventure:33"}, "1 to 32"},
        {{"--level", "challenge:0"}, "1 to 16"},
        {{"--level", "boss:6"}, "1 to 5"},
        {{"--level", "space:1"}, "unknown mode"},
        {{"--level", "adventure"}, "MODE:N"},
        {{"--level", "adventure:1x"}, "adventure"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames"}, "needs a value"},
        {{"--screenshot", "abc.png"}, "F:PATH"},
        {{"--screenshot", "0:a.png"}, "F:PATH"},
        {{"--screenshot", "5:"}, "F:PATH"},
        {{"--seed", "x"}, "--seed"},
        {{"--headless=yes"}, "takes no value"},
        {{"--trace="}, "non-empty"},
        {{"--fly"}, "unknown option"},
        {{"--frames", "100000001"}, "--frames wants a whole number from 1 to 100000000"},
        {{"--screenshot", "100000001:a.png"}, "F:PATH"},
        {{"--frames", "10", "--screenshot", "11:a.png"}, "after the run's last frame (--frames 10)"},
        {{"--window", "800"}, "WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "from 64 to 16384"},
        {{"--window", "800x480x2"}, "WIDTHxHEIGHT"},
        {{"--renderer", "vulkan"}, "auto, gpu or software"},
        {{"--fullscreen=1"}, "takes no value"},
        {{"--now", "2024-02-30T10:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
        {{"--now", "2024-01-31 10:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
        {{"--now", "2024-01-31T24:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
        {{"--language", "klingon"}, "--language"},
        {{"--language", "tr"}, "no language \"tr\"; the game has en, zh (other device languages it knows"},
    };
    for (const Case& c : cases) {
        // A new string for each row, so that a message left from the row before can't satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.args[0] << ": " << error;
    }
}

TEST(CommandLine, HelpAndVersionAreFlags) {
    std::string error;
    auto o = parse({"--help", "--version"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->help);
    EXPECT_TRUE(o->version);
}

TEST(CommandLine, HelpListsOnlyTheLevelsThatAreBuilt) {
    // The counts stand in the order adventure, challenge, boss. A count of 12 prints as the range
    // 1-12, and 0 prints as "none built" rather than as an empty range.
    const std::string usage = commandLineUsage(LevelCounts{12, 4, 0});
    EXPECT_NE(usage.find("--screenshot F:PATH"), std::string::npos);
    EXPECT_NE(usage.find("adventure:N (1-12)"), std::string::npos) << usage;
    EXPECT_NE(usage.find("challenge:N (1-4)"), std::string::npos) << usage;
    EXPECT_NE(usage.find("boss: none built"), std::string::npos) << usage;
}

TEST(CommandLine, BadInputIsQuotedShortAndEscaped) {
    std::string error;
    const std::string longMode(500, 'm');
    // The joined string is a temporary that lives to the end of this full expression, which is
    // long enough for the pointer taken from it.
    EXPECT_FALSE(parse({"--level", (longMode + ":1").c_str()}, error));
    // Of the 500 letters 80 are quoted, and the dots stand after the closing quote, so they can't
    // be taken for input.
    EXPECT_NE(error.find("\"" + std::string(80, 'm') + "\"..."), std::string::npos) << error;
    EXPECT_LT(error.size(), 200u);
    EXPECT_FALSE(parse({"--seed", "4\x1b[2J\n"}, error));
    EXPECT_NE(error.find("\"4\\x1b[2J\\n\""), std::string::npos) << error;
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // fail the comparison.
    for (char c : error) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << error;
}

TEST(CommandLine, WindowRendererAndStatsOptions) {
    std::string error;
    auto o = parse({"--window", "800x480", "--fullscreen", "--renderer=software", "--frame-stats"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->windowWidth, 800);
    EXPECT_EQ(o->windowHeight, 480);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->renderer, eng::RendererPreference::software);
    EXPECT_TRUE(o->frameStats);
    // A screenshot on the run's last frame is still allowed; 11 with --frames 10 is refused in the
    // table above.
    o = parse({"--frames", "10", "--screenshot", "10:a.png"}, error);
    EXPECT_TRUE(o) << error;
}


}  // namespace
