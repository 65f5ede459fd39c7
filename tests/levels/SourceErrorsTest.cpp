// Bad level sources: each is refused with its place (line:column) and a
// message that says what is wrong.
#include "LevelCompiler.h"
#include "LevelError.h"

#include <gtest/gtest.h>

namespace {

using namespace levels;

// A small playable level; each case below breaks one thing in it.
// Line 6 is map row 0; row r is line 6 + r.
const char* const kGood =
    "level adventure 1\n"        // 1
    "style tree\n"               // 2
    "size 12 12\n"               // 3
    "\n"                         // 4
    "map\n"                      // 5
    "............\n"             // 6  row 0
    "..........|.\n"             // 7
    "..........|.\n"             // 8
    "..........|.\n"             // 9
    "..........|.\n"             // 10
    "..?.......|.\n"             // 11 row 5
    "..........|.\n"             // 12
    "..........|.\n"             // 13
    "....PP....|.\n"             // 14
    "....PP....|.\n"             // 15 row 9
    "############\n"             // 16
    "############\n"             // 17
    "\n"                         // 18
    "objects\n"                  // 19
    "others BirthPoint 1,9\n"    // 20
    "others finalpoint 11,9\n"   // 21
    "enemy tortoise 7,9 worldType=0\n";  // 22

// Replaces every occurrence.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The first search is kept apart from the loop so that a pattern absent from the fixture can
    // be told from one that has been used up.
    size_t at = text.find(from);
    // An edit that matches nothing would leave the good text unchanged, and the case would then
    // fail as "accepted" for a misleading reason. Throwing names the stale pattern instead.
    if (at == std::string::npos) throw std::logic_error("fixture lacks " + from);
    // The search resumes behind the inserted text, because a replacement may contain its own
    // pattern: "worldType=0" becomes "worldType=0 speed=2", and searching again from the same
    // place would never end. Replacing all matches lets one edit of "|.\n" take the pole out of
    // all nine rows that have it.
    for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// Parsing and compiling run together, so a case need not say which of the two refuses it. The name
// given here is the one the errors are expected to carry.
void compileText(const std::string& text) { compileLevel(parseLevelSource("bad.txt", text)); }

// The baseline for the cases below: since the untouched text compiles, a refusal there comes from
// the one edit made.
TEST(LevelSource, TheGoodSourceCompiles) {
    const CompiledLevel level = compileLevel(parseLevelSource("good.txt", kGood));
    EXPECT_EQ(level.mapName, "Level1");
    // The birth point, the final point and the tortoise.
    EXPECT_EQ(level.objects.size(), 3u);
    // a flower on the pipe's mouth is accepted
    EXPECT_NO_THROW(compileLevel(parseLevelSource("good.txt", replaced(kGood, "objects\n", "objects\nenemy flower 5,7\n"))));
}

// One edit of the good source and the refusal it must cause.
struct BadCase {
    const char* what;
    std::string from, to;
    int line, column;
    // Matched as a substring, so the wording around it can change without touching the case.
    const char* message;  // a part of the message
};

TEST(LevelSource, BadSourcesAreRefusedAtTheFault) {
    // The columns can be checked by counting. '@' is the sixth character of its row, so 6; the
    // short row has 11 cells and is reported at 12, just past its end; in "others bridgestartpos
    // 0,10" the cell starts at 23.
    const BadCase cases[] = {
        {"unknown character", "..?.......|.", "..?..@....|.", 11, 6, "unknown map character '@'"},
        {"short row", "....PP....|.\n############", "....PP....|\n############", 15, 12, "has 11 cells"},
        {"missing row", "############\n############\n\nobjects\nothers BirthPoint 1,9\nothers finalpoint 11,9\nenemy tortoise 7,9 worldType=0\n",
         "############\n", 17, 0, "the map has 11 rows"},
        {"object outside the map", "tortoise 7,9", "tortoise 12,9", 22, 16, "outside the 12 x 12 map"},
        {"negative cell", "tortoise 7,9", "tortoise 7,-1", 22, 16, "outside"},
        {"required property missing", " worldType=0", "", 22, 1, "needs the property \"worldType\""},
        {"int property with a fraction", "worldType=0", "worldType=0.5", 22, 20, "must be a whole number"},
        {"int property with a plus sign", "worldType=0", "worldType=+1", 22, 20, "must be a whole number"},
        {"unknown property", "worldType=0", "worldType=0 speed=2", 22, 32, "has no property \"speed\""},
        {"property given twice", "worldType=0", "worldType=0 worldType=1", 22, 32, "given twice"},
        {"unknown object", "enemy tortoise", "enemy dragon", 22, 1, "unknown object \"enemy dragon\""},
        {"malformed cell", "tortoise 7,9", "tortoise 7;9", 22, 16, "expected a cell"},
        {"no birth point", "others BirthPoint 1,9\n", "", 19, 0, "no \"others BirthPoint\""},
        {"two birth points", "others BirthPoint 1,9\n", "others BirthPoint 1,9\nothers BirthPoint 2,9\n", 21, 1,
         "a second \"BirthPoint\""},
        {"birth point inside the ground", "BirthPoint 1,9", "BirthPoint 1,10", 20, 19, "inside a solid cell"},
        {"no way to finish", "|.\n", "..\n", 19, 0, "no way to finish"},
        {"flagpole without a final point", "others finalpoint 11,9\n", "", 19, 0, "needs an \"others finalpoint\""},
        {"final point in the air", "finalpoint 11,9", "finalpoint 11,7", 21, 19, "must stand on solid ground"},
        {"pipe one cell wide", "....PP....|.\n....PP", "....P.....|.\n....PP", 14, 5, "two cells wide"},
        {"walker inside the ground", "tortoise 7,9", "tortoise 7,10", 22, 16, "starts inside a solid cell"},
        {"flower beside its pipe", "objects\n", "objects\nenemy flower 4,7\n", 20, 14, "must stand on a pipe's mouth"},
        {"reward not on a coin block", "objects\n", "objects\nmushroom MushroomReward 2,4\n", 20, 25,
         "must sit on a coin block"},
        {"hidden block outside challenge", "..?.......|.", "..H.......|.", 11, 3, "challenge levels only"},
        {"challenge without a hidden block", "level adventure 1", "level challenge 1", 1, 7,
         "needs one hidden extra-life block"},
        {"generic boss without a bridge", "objects\n", "objects\nenemy boss 8,9\n", 19, 0,
         "needs \"others bridgestartpos\""},
        {"bridge shorter than the fall", "objects\n",
         "objects\nenemy boss 8,9\nothers bridgestartpos 0,10\nothers flagpoint 11,9\n", 21, 23,
         "needs 20 land cells"},
        {"skeleton boss without its arena", "objects\n", "objects\nenemy boss_tree 5,9\n", 19, 0,
         "needs \"others bossstartpos\""},
        {"unknown mode", "level adventure 1", "level bonus 1", 1, 7, "unknown mode \"bonus\""},
        {"level number out of range", "level adventure 1", "level adventure 33", 1, 7, "from 1 to 32"},
        {"unknown style", "style tree", "style moon", 2, 7, "unknown style \"moon\""},
        {"map too low", "size 12 12\n\nmap\n............\n", "size 12 11\n\nmap\n", 3, 6, "at least 12 cells high"},
        {"size after the map", "size 12 12\n\nmap\n", "map\n", 3, 1, "\"size\" must come before \"map\""},
        {"unknown keyword", "style tree\n", "style tree\ntheme night\n", 3, 1, "unknown keyword \"theme\""},
        {"zero width", "size 12 12", "size 0 12", 3, 6, "positive whole number"},
    };
    // The checks in the loop are non-fatal, so one wrong case does not hide the results of those
    // after it.
    for (const BadCase& bad : cases) {
        // The cases share the same check lines, so this label is what tells in a failure report
        // which of them went wrong.
        SCOPED_TRACE(bad.what);
        // Built outside the try block: a stale pattern throws std::logic_error, which must not
        // pass for a refusal by the compiler.
        const std::string text = replaced(kGood, bad.from, bad.to);
        try {
            compileText(text);
            // Reached only when the broken source compiles without an exception. It records the
            // failure and lets the loop go on, where FAIL() would leave the test.
            ADD_FAILURE() << "accepted";
        } catch (const LevelError& error) {
            EXPECT_EQ(error.file(), "bad.txt");
            EXPECT_EQ(error.line(), bad.line);
            EXPECT_EQ(error.column(), bad.column);
            // The full message is printed on a mismatch, since the search result alone would not
            // show what was said.
            EXPECT_NE(error.message().find(bad.message), std::string::npos) << error.message();
        }
    }
}

// Checks the assembled what() text, where the table above looks at the error's parts one by one.
TEST(LevelSource, ErrorTextNamesFileLineAndColumn) {
    try {
        compileText(replaced(kGood, "..?.......|.", "..?..@....|."));
        FAIL() << "accepted";
    } catch (const LevelError& error) {
        // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(error.what(), "bad.txt:11:6: error: unknown map character '@'");
    }
}

// Covers failure before any parsing: there is no text to point into, so only the file and the
// message are checked, not a line or column.
TEST(LevelSource, UnreadableFileIsReportedByName) {
    try {
        readLevelSource("/nonexistent/Level1.txt");
        FAIL() << "read";
    } catch (const LevelError& error) {
        // The path comes back exactly as it was passed in.
        EXPECT_EQ(error.file(), "/nonexistent/Level1.txt");
        EXPECT_NE(error.message().find("cannot read"), std::string::npos);
    }
}

}  // namespace
