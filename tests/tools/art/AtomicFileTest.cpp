// An output is replaced whole or not at all.
#include "AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/flagrun_atomic_file_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dir_;
};

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string path = dir_ + "/out.txt";
    ASSERT_EQ(tools::saveTextAtomically(path, "old"), "");
    // The callback leaves a partly written temporary behind and reports failure, so the old
    // content and the cleanup are both put to the test.
    const std::string error = tools::saveAtomically(path, [](const std::string& temporary) {
        std::ofstream(temporary) << "half";
        return false;  // the encoder gave up midway
    });
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_EQ(contentOf(path), "old");
    // The one entry left is out.txt itself; a forgotten temporary in this directory would make it
    // two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, ASuccessfulWriteReplacesTheFileWhole) {
    const std::string path = dir_ + "/out.txt";
    // The old text is longer than the new one, so writing over it in place without truncating
    // would leave a visible tail.
    ASSERT_EQ(tools::saveTextAtomically(path, "a longer old text"), "");
    ASSERT_EQ(tools::saveTextAtomically(path, "new"), "");
    EXPECT_EQ(contentOf(path), "new");
    // An empty string means success, so a missing directory must give some text.
    EXPECT_NE(tools::saveTextAtomically(dir_ + "/missing/out.txt", "x"), "");
}

}  // namespace
