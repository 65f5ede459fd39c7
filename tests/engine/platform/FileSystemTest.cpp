/*
 * Checks that asset paths can't lead out of the asset root, by their text or through symbolic
 * links, that failed reads say why, and that the writable directory is chosen and created as
 * needed. Path normalising is tested on strings alone; resolving and reading use the AssetRoot
 * fixture, which builds a small tree with links on disk. The tests of the writable directory work
 * in temporary folders and, where the default is chosen from the environment, set the variables
 * through ScopedEnv, which puts them back afterwards.
 */
#include "engine/platform/FileSystem.h"

#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace eng {
namespace {

using testing::TempDir;

// Sets an environment variable for one scope (nullptr unsets it).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may not survive the setenv or
        // unsetenv that follows.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // A variable that was unset is unset again, not left as an empty string. Nested scopes end in
    // reverse order, so each restores what it found.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// Each test gets its own tree. The two directories are separate, so a link from assets to outside
// really leaves the root.
class AssetRoot : public ::testing::Test {
protected:
    void SetUp() override {
        outside.write("secret.txt", "outside");
        assets.write("bg/bg1.jpg", "picture");
        assets.write("spine/boss.json", "{}");
        assets.write("spine/boss.png", "atlas page");
        assets.write("top.txt", "top");
        // Of these three links the first two lead out of the root, one as a file and one as a
        // folder on the way to a file; the third stays inside and must go on working.
        std::filesystem::create_symlink(outside / "secret.txt", assets / "escape.txt");
        std::filesystem::create_directory_symlink(outside.path(), assets / "outdir");
        std::filesystem::create_symlink(assets / "top.txt", assets / "bg/alias.txt");
        // The root is given with a trailing slash, which assetRoot() must not return.
        fs.setAssetRoot(assets.path() + "/");
    }

    TempDir assets;
    TempDir outside;
    FileSystem fs;
};

// relativeTo names a file, and the path is taken from that file's folder; when it is empty the
// path starts at the root. An expected nullopt means the path is refused.
struct PathCase {
    const char* path;
    const char* relativeTo;
    std::optional<std::string> expected;
};

TEST(FileSystemPaths, NormaliseKeepsPathsInsideTheRootAndRefusesTheRest) {
    // The result comes from the text alone, as the function is static and no root is set. For
    // "x.png" beside "a/./b/../c.json" the file name is dropped, the folder folds to "a" and the
    // result is "a/x.png". From spine/, one ".." reaches the root and is allowed, while a second
    // leaves it.
    const PathCase cases[] = {
        {"bg/bg1.jpg", "", "bg/bg1.jpg"},
        {"a/./b.png", "", "a/b.png"},
        {"a//b.png", "", "a/b.png"},
        {"a/c/../b.png", "", "a/b.png"},
        {"boss.png", "spine/boss.json", "spine/boss.png"},
        {"../tiles/t.png", "spine/boss.json", "tiles/t.png"},
        {"x.png", "top.json", "x.png"},
        {"x.png", "a/./b/../c.json", "a/x.png"},
        // hostile or empty
        {"", "", std::nullopt},
        {".", "", std::nullopt},
        {"a/..", "", std::nullopt},
        {"/etc/passwd", "", std::nullopt},
        {"..", "", std::nullopt},
        {"../secret.txt", "", std::nullopt},
        {"a/../../secret.txt", "", std::nullopt},
        {"./../secret.txt", "", std::nullopt},
        {"..\\secret.txt", "", std::nullopt},
        {"../../secret.txt", "spine/boss.json", std::nullopt},
        {"../x.png", "top.json", std::nullopt},
        {"x.png", "../top.json", std::nullopt},
        {"x.png", "/etc/top.json", std::nullopt},
        {"/etc/passwd", "spine/boss.json", std::nullopt},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(FileSystem::normaliseAssetPath(c.path, c.relativeTo), c.expected)
            << "path \"" << c.path << "\" relative to \"" << c.relativeTo << "\"";
    }
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the NUL; passed as a plain literal the path would end at
    // "ok.png" and be accepted.
    EXPECT_EQ(FileSystem::normaliseAssetPath("ok.png\0../../x"s), std::nullopt) << "embedded NUL";
}

TEST_F(AssetRoot, ResolvesExistingFilesAndFollowsLinksThatStayInside) {
    EXPECT_EQ(fs.assetRoot(), assets.path());
    EXPECT_EQ(fs.resolveAsset("bg/bg1.jpg"), assets / "bg/bg1.jpg");
    EXPECT_EQ(fs.resolveAsset("boss.png", "spine/boss.json"), assets / "spine/boss.png");
    // The path returned is that of the link, not of the file it points to.
    EXPECT_EQ(fs.resolveAsset("bg/alias.txt"), assets / "bg/alias.txt");
}

TEST_F(AssetRoot, RefusesMissingFilesDirectoriesAndEscapes) {
    // The text of escape.txt and outdir/secret.txt is harmless, so these are refused only because
    // the links are followed on disk.
    const char* refused[] = {"bg/missing.jpg", "bg", "escape.txt", "outdir/secret.txt",
                             "../" , "bg/../../secret.txt"};
    for (const char* path : refused) EXPECT_EQ(fs.resolveAsset(path), std::nullopt) << path;
    EXPECT_EQ(fs.resolveAsset(outside / "secret.txt"), std::nullopt);
}

TEST_F(AssetRoot, ReadAssetReturnsTheBytesOrSaysWhy) {
    std::string bytes, error;
    ASSERT_TRUE(fs.readAsset("spine/boss.png", bytes, &error)) << error;
    EXPECT_EQ(bytes, "atlas page");

    EXPECT_FALSE(fs.readAsset("spine/none.png", bytes, &error));
    EXPECT_NE(error.find("spine/none.png"), std::string::npos) << error;
    // The bytes of the read before must be gone, so a caller that misses the failure doesn't go on
    // with old data.
    EXPECT_TRUE(bytes.empty());

    EXPECT_FALSE(fs.readAsset("../secret.txt", bytes, &error));
    EXPECT_NE(error.find("../secret.txt"), std::string::npos) << error;
    // The error argument may be left out.
    EXPECT_FALSE(fs.readAsset("escape.txt", bytes));
}

TEST_F(AssetRoot, WhatStandsInPlaceOfAnAssetIsNamedNotCalledMissing) {
    std::filesystem::create_symlink(assets / "loop-b.png", assets / "loop-a.png");
    std::filesystem::create_symlink(assets / "loop-a.png", assets / "loop-b.png");
    std::filesystem::create_symlink(assets / "gone.png", assets / "dangling.png");
    std::filesystem::create_directories(assets / "folder.png");
    // Opening a FIFO for reading normally blocks until something writes to it, so the kind of file
    // must be known before a plain open, or the test would hang.
    ASSERT_EQ(::mkfifo((assets / "pipe.png").c_str(), 0600), 0);
    // Only the first path has nothing at all in its place and may be called "not found".
    const std::pair<const char*, const char*> cases[] = {
        {"spine/none.png", "\"spine/none.png\" not found in"},
        {"escape.txt", "is a symbolic link out of the asset root"},
        {"outdir/secret.txt", "is a symbolic link out of the asset root"},
        {"loop-a.png", "is a symbolic link that loops"},
        {"dangling.png", "is a symbolic link to nothing"},
        {"folder.png", "is a folder, not a file"},
        {"pipe.png", "is a FIFO, not a file"},
    };
    for (const auto& [path, why] : cases) {
        std::string bytes, error;
        EXPECT_FALSE(fs.readAsset(path, bytes, &error)) << path;
        EXPECT_NE(error.find(why), std::string::npos) << path << ": " << error;
    }
}

TEST(ReadWholeFile, ReadsBinaryFilesAndRefusesDirectoriesAndMissingFiles) {
    TempDir dir;
    std::string binary(200000, '\0');
    // Since 7 is odd, i * 7 runs through all 256 byte values, NUL and line ends among them, so a
    // read that stops at or translates any of them shows up.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
    dir.write("blob.bin", binary);
    dir.write("empty", "");

    std::string bytes, error;
    ASSERT_TRUE(readWholeFile(dir / "blob.bin", bytes, &error)) << error;
    EXPECT_EQ(bytes, binary);
    // bytes still holds the large file here, so this also shows that reading an empty file
    // replaces the old content.
    ASSERT_TRUE(readWholeFile(dir / "empty", bytes));
    EXPECT_TRUE(bytes.empty());

    EXPECT_FALSE(readWholeFile(dir.path(), bytes, &error));
    EXPECT_NE(error.find(dir.path()), std::string::npos);
    EXPECT_FALSE(readWholeFile(dir / "missing", bytes, &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(WritableDir, DefaultsToXdgDataHomeThenHomeAndIsCreated) {
    TempDir home;
    // HOME points into the temporary folder for the whole test, so nothing is created in the
    // user's real home.
    ScopedEnv homeEnv("HOME", home.path().c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (home / "xdg/").c_str());
        FileSystem fs;
        fs.setApplicationName("somegame");
        EXPECT_EQ(fs.writableDir(), home / "xdg/somegame");
        EXPECT_TRUE(std::filesystem::is_directory(home / "xdg/somegame"));
    }
    // Unset, empty and relative values all fall back to HOME. The cast gives the list a single
    // element type, since nullptr on its own isn't a const char*.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);
        FileSystem fs;
        fs.setApplicationName("somegame");
        EXPECT_EQ(fs.writableDir(), home / ".local/share/somegame") << (xdg ? xdg : "(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/somegame"));
    }
}

TEST(WritableDir, SetDirectoryIsCreatedOnDemandAndRecreatedWhenRemoved) {
    TempDir dir;
    FileSystem fs;
    fs.setWritableDir(dir / "saves/deep/");
    // Setting the directory creates nothing; it is the call to writableDir() that does, so that
    // call has to come before the check that the folder exists.
    EXPECT_FALSE(std::filesystem::exists(dir / "saves"));
    EXPECT_EQ(fs.writableDir(), dir / "saves/deep");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "saves/deep"));

    std::filesystem::remove_all(dir / "saves");
    // The folder is made again on a later call, so the first result can't simply be remembered
    // without looking at the disk.
    EXPECT_EQ(fs.writableDir(), dir / "saves/deep");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "saves/deep"));
}

}  // namespace
}  // namespace eng
