// Bad sheet descriptions are refused with the file and line of the fault.
#include "SheetSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Gives each test a scratch directory of its own, made before the body runs and deleted with its
// contents afterwards, so a sheet left by one test cannot reach another.
class SheetSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/flagrun_sheet_source_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Reads "art a.svg", "sheet spine/a" and then `frames` (from line 3).
    bool read(const std::string& frames, sheets::SheetSource& sheet, std::string& error) {
        const std::string path = dir_ + "/a.sheet";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read back. Opening it again truncates it, so cases in a loop do
        // not mix.
        std::ofstream(path) << "art a.svg\nsheet spine/a\n" << frames;
        return sheets::readSheetSource(path, sheet, error);
    }

    std::string dir_;
};

TEST_F(SheetSourceTest, BadLinesAreRefusedAtTheirLine) {
    struct Case {
        const char* frames;
        const char* expected;
    };
    const Case cases[] = {
        {"frame a1 0 0 10\n", "a.sheet:3: expected \"frame"},
        {"frame a1 0 0 10 10 extra\n", "a.sheet:3: expected \"frame"},
        {"frame a1 0 0 0 10\n", "a.sheet:3: expected \"frame"},
        {"frame a1 0 0 10 10\nframe a1 10 0 10 10\n", "a.sheet:4: frame a1 named twice"},
        {"sheet ../outside\n", "a.sheet:3: the sheet must lie inside the asset dir"},
        {"sheet /abs/path\n", "a.sheet:3: the sheet must lie inside the asset dir"},
        {"pages 2\n", "a.sheet:3: unknown word \"pages\""},
        {"", "a.sheet: needs art, sheet and frames"},
    };
    for (const Case& c : cases) {
        sheets::SheetSource sheet;
        std::string error;
        EXPECT_FALSE(read(c.frames, sheet, error)) << c.frames;
        // A substring is searched for because the message starts with the scratch directory, whose
        // name changes with each run.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.frames << "gave: " << error;
    }
}

TEST_F(SheetSourceTest, FramesMustLieInsideTheArtEvenNearTheLargestNumbers) {
    struct Case {
        std::string frame;
        bool inside;
    };
    // Touching an edge counts as inside: 60 + 60 = 120 fits the width of 120, while 61 + 60 = 121
    // does not, and 27 + 10 = 37 passes the height of 36.
    const Case cases[] = {
        {"frame f 0 0 120 36\n", true},
        {"frame f 60 0 60 36\n", true},
        {"frame f 61 0 60 36\n", false},
        {"frame f -1 0 10 10\n", false},
        {"frame f 0 27 10 10\n", false},
        {"frame f " + std::to_string(INT_MAX) + " 0 10 10\n", false},  // x + w would overflow
    };
    for (const Case& c : cases) {
        sheets::SheetSource sheet;
        std::string error;
        // Reading succeeds even for frames outside the art; they are refused only by
        // checkFramesInside, which is told the art's size.
        ASSERT_TRUE(read(c.frame, sheet, error)) << error;
        EXPECT_EQ(sheets::checkFramesInside(sheet, 120, 36, error), c.inside) << c.frame;
        if (!c.inside) {
            EXPECT_NE(error.find("a.sheet:3: frame f lies outside"), std::string::npos) << error;
        }
    }
}

}  // namespace
