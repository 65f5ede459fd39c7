/*
 * Exercises the key-value store against real SQLite files in temporary folders. The Store tests
 * cover one healthy file: conversions between types, unchanged writes, batches, increments and
 * several stores open on the same path. The recovery and problem tests first spoil or block the
 * file, then check what open reports, what is carried over and whether values still last for the
 * run. Persistence is checked by closing a store and opening the path again, or by reading through
 * a second store. The last test covers the process-wide store() and how another one is installed
 * in its place.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/platform/FileSystem.h"
#include "engine/storage/DiskSyncs.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include <unistd.h>

namespace eng {
namespace {

using testing::TempDir;

std::string fileBytes(const std::string& path) {
    std::string bytes;
    readWholeFile(path, bytes);
    return bytes;
}

// Members are built from top to bottom, since path needs dir and store needs path. They are
// destroyed in reverse, so the store is closed before its folder object goes away.
class Store : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> reopen() {
        // Closing first makes the new store read from the file, not from anything the old one
        // held. Afterwards the member store is null, so a test must go on with the returned one.
        store.reset();
        return KeyValueStore::open(path);
    }

    TempDir dir;
    std::string path = dir / "save.db";
    std::unique_ptr<KeyValueStore> store = KeyValueStore::open(path);
};

TEST_F(Store, OpensFreshWithDefaultsForAbsentKeys) {
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->openProblem(), "");
    EXPECT_FALSE(store->contains("COIN"));
    EXPECT_EQ(store->getString("COIN", "0"), "0");
    EXPECT_EQ(store->getString("COIN"), "");
    EXPECT_EQ(store->getInteger("key_life", -1), -1);
    EXPECT_TRUE(store->getBool("_IS_MENUEXISTED_LOCK", true));
    EXPECT_FALSE(store->getBool("_IS_MENUEXISTED_LOCK"));
}

TEST_F(Store, EachTypeReadsBackAndConvertsOnlyWhereExact) {
    // One value written with one type and what each getter should then make of it. The writers are
    // lambdas without captures, so they fit a plain function pointer.
    struct Case {
        const char* key;
        void (*write)(KeyValueStore&, const char*);
        std::string asText;
        int asInteger;  // -99 is the default passed: not convertible
        int asBool;     // -1: not convertible (the default is returned)
    };
    // Conversion depends on the stored type as well as the text: the boolean false reads as
    // integer 0, while the text "false" gives no integer. The integer 1 counts as true, but -42
    // and 300 are no booleans. INT_MAX still fits, whereas 99999999999 is beyond int and yields
    // the default.
    const Case cases[] = {
        {"int", [](KeyValueStore& s, const char* k) { s.setInteger(k, -42); }, "-42", -42, -1},
        {"one", [](KeyValueStore& s, const char* k) { s.setInteger(k, 1); }, "1", 1, 1},
        {"max", [](KeyValueStore& s, const char* k) { s.setInteger(k, INT_MAX); }, "2147483647", INT_MAX, -1},
        {"yes", [](KeyValueStore& s, const char* k) { s.setBool(k, true); }, "true", 1, 1},
        {"no", [](KeyValueStore& s, const char* k) { s.setBool(k, false); }, "false", 0, 0},
        {"num", [](KeyValueStore& s, const char* k) { s.setString(k, "300"); }, "300", 300, -1},
        {"word", [](KeyValueStore& s, const char* k) { s.setString(k, "yes"); }, "yes", -99, -1},
        {"mixed", [](KeyValueStore& s, const char* k) { s.setString(k, "12abc"); }, "12abc", -99, -1},
        {"huge", [](KeyValueStore& s, const char* k) { s.setString(k, "99999999999"); }, "99999999999", -99, -1},
        {"empty", [](KeyValueStore& s, const char* k) { s.setString(k, ""); }, "", -99, -1},
        {"flag", [](KeyValueStore& s, const char* k) { s.setString(k, "false"); }, "false", -99, 0},
    };
    // All the values are written before the one reopen, so the reads below test what was saved,
    // type included.
    for (const Case& c : cases) c.write(*store, c.key);
    std::unique_ptr<KeyValueStore> again = reopen();
    for (const Case& c : cases) {
        EXPECT_TRUE(again->contains(c.key)) << c.key;
        EXPECT_EQ(again->getString(c.key, "default"), c.asText) << c.key;
        EXPECT_EQ(again->getInteger(c.key, -99), c.asInteger) << c.key;
        if (c.asBool < 0) {
            // Asking with both defaults proves that the default is handed back; a single call
            // could match by chance.
            EXPECT_TRUE(again->getBool(c.key, true)) << c.key;
            EXPECT_FALSE(again->getBool(c.key, false)) << c.key;
        } else {
            // The default passed is the opposite of the expected answer, so a getter that ignored
            // the stored value would fail.
            EXPECT_EQ(again->getBool(c.key, c.asBool == 0), c.asBool == 1) << c.key;
        }
    }
}

TEST_F(Store, AWriteReplacesTheValueAndItsType) {
    ASSERT_TRUE(store->setInteger("key_life_timeover", 7));
    ASSERT_TRUE(store->setString("key_life_timeover", "soon"));
    // The text has replaced the 7 altogether: "soon" is no number, so the default comes back and
    // not the older integer.
    EXPECT_EQ(store->getInteger("key_life_timeover", -1), -1);
    ASSERT_TRUE(store->setBool("key_life_timeover", true));
    EXPECT_EQ(store->getString("key_life_timeover"), "true");
    ASSERT_TRUE(store->setInteger("key_life_timeover", 5));
    std::unique_ptr<KeyValueStore> again = reopen();
    EXPECT_EQ(again->getString("key_life_timeover"), "5");
    ASSERT_TRUE(again->remove("key_life_timeover"));
    EXPECT_FALSE(again->contains("key_life_timeover"));
    EXPECT_EQ(again->getInteger("key_life_timeover", 3), 3);
}

TEST_F(Store, WritingTheStoredValueAgainWritesNothing) {
    ASSERT_TRUE(store->setInteger("COIN", 5));
    ASSERT_TRUE(store->setString("name", "ada"));
    ASSERT_TRUE(store->setBool("sound", true));
    // The revision stands for the state of the stored data: equal before and after means that
    // nothing was written, although the setters still return true.
    const std::uint64_t before = store->revision();
    EXPECT_TRUE(store->setInteger("COIN", 5));
    EXPECT_TRUE(store->setString("name", "ada"));
    EXPECT_TRUE(store->setBool("sound", true));
    EXPECT_EQ(store->revision(), before);

    // Same text, other type: a change (the type decides later conversions).
    struct Change {
        const char* what;
        bool (*write)(KeyValueStore&);
    };
    // The order matters, as a later case starts from what an earlier one left: COIN becomes the
    // integer 6 first, so that the text "6" then differs in type alone. The new key is set to 0 to
    // show that an absent key is not the same as a stored zero.
    const Change changes[] = {
        {"new value", [](KeyValueStore& s) { return s.setInteger("COIN", 6); }},
        {"integer as text", [](KeyValueStore& s) { return s.setString("COIN", "6"); }},
        {"text to empty", [](KeyValueStore& s) { return s.setString("name", ""); }},
        {"boolean as integer", [](KeyValueStore& s) { return s.setInteger("sound", 1); }},
        {"new key", [](KeyValueStore& s) { return s.setInteger("fresh", 0); }},
    };
    for (const Change& c : changes) {
        // Taken anew for each case, so that a change is measured against the state just before it.
        const std::uint64_t previous = store->revision();
        EXPECT_TRUE(c.write(*store)) << c.what;
        EXPECT_NE(store->revision(), previous) << c.what;
    }
    EXPECT_EQ(store->getString("COIN"), "6");
    EXPECT_EQ(store->getString("sound"), "1") << "the boolean became an integer";
}

TEST_F(Store, TheValueComparedIsTheOneInTheFileNotAnEarlierRead) {
    ASSERT_TRUE(store->setInteger("COIN", 5));
    std::unique_ptr<KeyValueStore> other = KeyValueStore::open(path);
    ASSERT_TRUE(other->setInteger("COIN", 9));
    // This store last wrote 5 itself. If it compared with that memory it would skip the write and
    // leave the other store's 9 in place.
    ASSERT_TRUE(store->setInteger("COIN", 5));  // the file holds 9: this is a change
    EXPECT_EQ(other->getInteger("COIN"), 5);
}

TEST_F(Store, KeysAndValuesAreDataNeverSql) {
    // The length 10 is given because a plain literal would end at the embedded zero byte. Level1
    // and level1 differ in case alone, and the empty string is a key like the others.
    const std::string nasty[] = {"'; DROP TABLE entries; --", "\"quoted\" ?1 %d", std::string("nul\0inside", 10),
                                 "Level1", "level1", "", "\xc3\xa9t\xc3\xa9 \xe2\x98\x83"};
    // The value is made from its key, so a key that was cut short or mixed up with another would
    // return the wrong text.
    for (const std::string& text : nasty) ASSERT_TRUE(store->setString(text, text + "!"));
    store->flush();
    std::unique_ptr<KeyValueStore> again = reopen();
    for (const std::string& text : nasty) EXPECT_EQ(again->getString(text), text + "!");
    EXPECT_NE(again->getString("Level1"), again->getString("level1"));
}

TEST(StoreRecovery, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
    // The inner scope closes the store before the file is cut, so the size halved is that of a
    // finished file. The values alone come to 40,000 bytes, which leaves plenty to lose.
    auto truncatedStore = [](const std::string& path) {
        {
            std::unique_ptr<KeyValueStore> full = KeyValueStore::open(path);
            for (int i = 0; i < 400; ++i) full->setString("key" + std::to_string(i), std::string(100, 'x'));
        }
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    };
    auto damagedStore = [](const std::string& path) {
        {
            std::unique_ptr<KeyValueStore> full = KeyValueStore::open(path);
            for (int i = 0; i < 400; ++i) full->setString("key" + std::to_string(i), std::string(100, 'x'));
        }
        // Opening for both reading and writing keeps the existing contents; opening for output
        // alone would empty the file.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites bytes 24576 to 28671 and leaves the rest intact, so rows stored elsewhere in
        // the file can still be read.
        file.seekp(6 * 4096);
        file << std::string(4096, 'z');
    };
    // A perfectly valid SQLite file that lacks the entries table, so being readable by SQLite is
    // not enough to be accepted.
    auto otherDatabase = [](const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    // The table has the right name but two columns, while the store's own rows have three values,
    // as the insert in the rival writer test below shows.
    auto oldLayout = [](const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE entries(key TEXT, value TEXT); PRAGMA application_id=1179407955;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool rowsCanBeRead = false;   // what can be read is carried over to the fresh store
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p) { std::ofstream(p) << std::string(5000, '\x5a'); }},
        {"a text file", [](const std::string& p) { std::ofstream(p) << "COIN=300\n"; }},
        {"a truncated header", [](const std::string& p) { std::ofstream(p) << "SQLite format 3"; }},
        {"a truncated store", truncatedStore},
        {"a store with a damaged page", damagedStore, true},
        {"another program's database", otherDatabase},
        {"our table with other columns", oldLayout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "save.db";
        c.make(path);
        // Read before the open, because open moves this file to another name and puts a fresh
        // store in its place.
        const std::string original = fileBytes(path);

        std::unique_ptr<KeyValueStore> store = KeyValueStore::open(path);
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(store->problem(), KeyValueStore::Problem::Unreadable);
        EXPECT_NE(store->openProblem().find("save.db.corrupt-1"), std::string::npos) << store->openProblem();
        // Comparing inside EXPECT_TRUE keeps the raw bytes out of the message when the check
        // fails.
        EXPECT_TRUE(fileBytes(path + ".corrupt-1") == original) << "the unusable file is kept as it was";
        int carried = 0;
        for (int i = 0; i < 400; ++i) {
            // "none" cannot be mistaken for a saved value, as those are 100 times x. A row may be
            // missing, but one that is present must be whole.
            const std::string value = store->getString("key" + std::to_string(i), "none");
            if (value == "none") continue;
            EXPECT_EQ(value, std::string(100, 'x'));
            ++carried;
        }
        if (c.rowsCanBeRead) EXPECT_GT(carried, 200) << "the rows on the undamaged pages are carried over";
        else EXPECT_EQ(carried, 0);
        ASSERT_TRUE(store->setString("COIN", "300"));
        store.reset();

        std::unique_ptr<KeyValueStore> again = KeyValueStore::open(path);
        // The recovery is reported by the open that did it; the next open finds an ordinary store
        // and has no problem to tell.
        EXPECT_EQ(again->openProblem(), "");
        EXPECT_EQ(again->getString("COIN"), "300");
    }
}

TEST(StoreRecovery, ASecondBadFileGetsTheNextFreeName) {
    TempDir dir;
    const std::string path = dir / "save.db";
    std::ofstream(path) << "first";
    // The returned store is dropped at once, which closes it. By then the bad file has become
    // corrupt-1 and a fresh save.db lies in its place.
    KeyValueStore::open(path);
    // Clears away the fresh store, so that the second bad file starts from nothing under the same
    // name.
    std::filesystem::remove(path);
    std::ofstream(path) << "second";
    std::unique_ptr<KeyValueStore> store = KeyValueStore::open(path);
    EXPECT_NE(store->openProblem().find("corrupt-2"), std::string::npos);
    EXPECT_EQ(fileBytes(path + ".corrupt-1"), "first");
    EXPECT_EQ(fileBytes(path + ".corrupt-2"), "second");
}

TEST(StoreRecovery, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    TempDir dir;
    // Creates a file of zero bytes and closes it again at the end of the statement.
    std::ofstream(dir / "save.db");
    std::unique_ptr<KeyValueStore> store = KeyValueStore::open(dir / "save.db");
    EXPECT_EQ(store->openProblem(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db.corrupt-1"));
}

TEST(StoreRecovery, AnUnopenablePathKeepsValuesInMemoryForTheRun) {
    TempDir dir;
    // A plain file takes the place of the folder in the path, so save.db cannot be created below
    // it.
    dir.write("not-a-folder", "file");
    std::unique_ptr<KeyValueStore> store = KeyValueStore::open(dir / "not-a-folder/save.db");
    EXPECT_FALSE(store->isPersistent());
    EXPECT_NE(store->openProblem().find("not-a-folder/save.db"), std::string::npos) << store->openProblem();
    ASSERT_TRUE(store->setInteger("key_life", 4));
    EXPECT_EQ(store->getInteger("key_life"), 4);
    // With no file behind the store, flush just has to return without trouble.
    store->flush();
}

TEST(StoreRecovery, AnUnopenablePathNamesTheRealCause) {
    TempDir dir;
    dir.write("a-file", "file");
    std::filesystem::create_directories(dir / "locked");
    std::filesystem::create_directories(dir / "save.db");
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        std::string path, cause;
    };
    // The cause names the part of the path that is at fault: for a-file/deeper/save.db that is
    // a-file, not the folder deeper below it.
    std::vector<Case> cases = {
        {dir / "a-file/save.db", dir / "a-file is a file where a folder should be"},
        {dir / "a-file/deeper/save.db", dir / "a-file is a file where a folder should be"},
        {dir / "missing/save.db", "the folder " + (dir / "missing") + " does not exist"},
        {dir / "save.db", dir / "save.db is a folder, not a file"},
    };
    // Root may write in spite of the permission bits, so the case would not hold for that user.
    if (::geteuid() != 0) cases.push_back({dir / "locked/save.db", "the folder " + (dir / "locked") + " is not writable"});
    for (const Case& c : cases) {
        std::unique_ptr<KeyValueStore> store = KeyValueStore::open(c.path);
        EXPECT_FALSE(store->isPersistent()) << c.path;
        // The brackets are matched too, so the cause must stand there whole and not as part of a
        // longer one.
        EXPECT_NE(store->openProblem().find("(" + c.cause + ")"), std::string::npos) << store->openProblem();
    }
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

TEST(StoreProblems, EachRiskToTheSavedDataIsNamedAndWritesAreKeptForTheRun) {
    TempDir dir;
    dir.write("garbage/save.db", std::string(5000, 'z'));
    dir.write("readonly/save.db", "");
    // Shared with the loop below, which closes the connection and sets it back to null after each
    // case.
    sqlite3* rival = nullptr;
    // Another program takes the file and keeps it (beyond the store's patience).
    auto holdIt = [&](const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Makes sure that a proper store exists at the path before it is locked; the temporary
        // store closes right away.
        KeyValueStore::open(path);
        sqlite3_open(path.c_str(), &rival);
        // The transaction is left open on purpose: the lock lasts until the connection is closed.
        sqlite3_exec(rival, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    };
    using P = KeyValueStore::Problem;
    struct Case {
        const char* what;
        std::string path;
        std::function<void()> before, between;   // before the open; between the open and a first write
        P atOpen, afterAWrite;
        bool writeSucceeds;   // in the file, or in memory for a store that keeps nothing
    };
    // A store that finds the file held at the open works in memory, so its write succeeds. One
    // that is locked out later still aims at the file, so its write returns false although the
    // value can be read back.
    std::vector<Case> cases = {
        {"a fresh store", dir / "fresh/save.db", [&] { std::filesystem::create_directories(dir / "fresh"); }, {},
         P::None, P::None, true},
        {"an unreadable file", dir / "garbage/save.db", {}, {}, P::Unreadable, P::Unreadable, true},
        {"no folder", dir / "missing/save.db", {}, {}, P::NotKept, P::NotKept, true},
        {"held by another program from the start", dir / "held/save.db", [&] { holdIt(dir / "held/save.db"); }, {},
         P::Locked, P::Locked, true},
        {"held by another program later", dir / "later/save.db",
         [&] { std::filesystem::create_directories(dir / "later"); }, [&] { holdIt(dir / "later/save.db"); }, P::None,
         P::Locked, false},
    };
    if (::geteuid() != 0) {
        // The open turns the empty file into a real store while it can still be written; the
        // permission is taken away afterwards.
        KeyValueStore::open(dir / "readonly/save.db");
        std::filesystem::permissions(dir / "readonly/save.db", std::filesystem::perms::owner_read);
        cases.push_back({"a read-only file", dir / "readonly/save.db", {}, {}, P::ReadOnly, P::ReadOnly, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) c.before();
        std::unique_ptr<KeyValueStore> store = KeyValueStore::open(c.path);
        EXPECT_EQ(store->problem(), c.atOpen);
        if (c.between) c.between();
        EXPECT_EQ(store->setString("COIN", "1234"), c.writeSucceeds);
        EXPECT_EQ(store->problem(), c.afterAWrite);
        EXPECT_EQ(store->getString("COIN"), "1234") << "what could not be saved is kept for the run";
        // Closing the rival ends its transaction and frees the file, which the second write below
        // relies on.
        if (rival) sqlite3_close(rival);
        rival = nullptr;
        if (c.between) {
            EXPECT_TRUE(store->setString("KEY", "2")) << "saved once the other program lets go";
            EXPECT_EQ(store->problem(), P::None);
            // A newly opened store can know COIN only from the file, so the write that failed
            // earlier was saved along with KEY.
            EXPECT_EQ(KeyValueStore::open(c.path)->getString("COIN"), "1234");
        }
    }
}

TEST_F(Store, AnIncrementAddsToWhatTheFileHoldsWhenItCommitsWithinItsRange) {
    std::unique_ptr<KeyValueStore> other = KeyValueStore::open(path);
    // The last two arguments are the lowest and highest result allowed.
    ASSERT_TRUE(store->addToDecimal("COIN", 5, 0, 100));   // absent: from 0
    EXPECT_EQ(store->getString("COIN"), "5");
    // The batch keeps its additions as amounts, not as a final value. The store shows 5 + 10 + 20
    // = 35 while the other one turns the file's 5 into 12; the commit then adds 30 to 12 and gives
    // 42. Writing 35 would have lost the 7.
    store->beginBatch();
    store->addToDecimal("COIN", 10, 0, 100);
    store->addToDecimal("COIN", 20, 0, 100);
    EXPECT_EQ(store->getString("COIN"), "35");
    ASSERT_TRUE(other->addToDecimal("COIN", 7, 0, 100));   // another game adds meanwhile
    EXPECT_TRUE(store->endBatch());
    EXPECT_EQ(other->getString("COIN"), "42") << "both games' coins are kept";
    // 42 + 1000 is cut to the upper limit of 100, and 100 - 1000 to the lower limit of 0. Reaching
    // a limit still counts as success.
    EXPECT_TRUE(store->addToDecimal("COIN", 1000, 0, 100));
    EXPECT_EQ(store->getString("COIN"), "100");
    EXPECT_TRUE(store->addToDecimal("COIN", -1000, 0, 100));
    EXPECT_EQ(store->getString("COIN"), "0");
    // Within a batch, after a value or a removal, the sum is taken from what the batch holds.
    EXPECT_TRUE(store->transaction([&] {
        store->setString("COIN", "50");
        store->addToDecimal("COIN", 3, 0, 100);
        // After the removal the key counts as absent, so adding 2 starts from 0.
        store->remove("KEY");
        store->addToDecimal("KEY", 2, 0, 100);
    }));
    EXPECT_EQ(other->getString("COIN"), "53");
    EXPECT_EQ(other->getString("KEY"), "2");
    store->setString("COIN", "not a number");
    // Text that is no number counts as 0, so the result is 4.
    EXPECT_TRUE(store->addToDecimal("COIN", 4, 0, 100));
    EXPECT_EQ(store->getString("COIN"), "4");
}

TEST_F(Store, TwoStoresOnOneFileSeeEachOthersWrites) {
    std::unique_ptr<KeyValueStore> other = KeyValueStore::open(path);
    ASSERT_EQ(other->openProblem(), "");
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(store->setInteger("COIN", i));
        // Reads alternate with writes from the other side, so a store that kept an earlier value
        // would be one step behind here.
        EXPECT_EQ(other->getInteger("COIN"), i);
        ASSERT_TRUE(other->setString("KEY", std::to_string(i)));
        EXPECT_EQ(store->getInteger("KEY"), i);
    }
    store->flush();
    EXPECT_EQ(other->getInteger("COIN"), 49);
}

TEST_F(Store, AWriteWaitsForAnotherWritersTransactionInsteadOfFailing) {
    sqlite3* rival = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &rival), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once. The row is put in by hand, with 1 as its type
    // and 7 as its value, and is read back as an integer below.
    ASSERT_EQ(sqlite3_exec(rival, "BEGIN IMMEDIATE; INSERT INTO entries VALUES('rival', 1, 7)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The commit has to come from another thread, because the write below blocks this one until
    // the lock is free.
    std::thread release([rival] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(rival, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(store->setInteger("COIN", 1));
    // The thread uses the connection, so it must have finished before the connection is closed.
    release.join();
    sqlite3_close(rival);
    EXPECT_EQ(store->getInteger("rival"), 7);
    EXPECT_EQ(store->getInteger("COIN"), 1);
}

TEST_F(Store, ABatchIsReadBackAtOnceAndReachesTheFileTogetherWithOneSync) {
    ASSERT_TRUE(store->setString("COIN", "1000"));
    ASSERT_TRUE(store->setString("JUDY", "no"));
    // A second store shows what has reached the file, whatever the writer is still holding.
    std::unique_ptr<KeyValueStore> other = KeyValueStore::open(path);
    const std::uint64_t syncsBefore = diskSyncCount();
    store->beginBatch();
    store->setString("COIN", "500");
    store->beginBatch();  // nested: joins the outer batch
    store->setInteger("key_life", 6);
    store->remove("JUDY");
    // Ends the inner batch alone: it returns true, but the outer one is still open and nothing is
    // written yet.
    EXPECT_TRUE(store->endBatch());
    // The writer reads what it holds; another store still sees the file as it was.
    EXPECT_EQ(store->getString("COIN"), "500");
    EXPECT_EQ(store->getInteger("key_life", -1), 6);
    EXPECT_FALSE(store->contains("JUDY"));
    EXPECT_EQ(other->getString("COIN"), "1000");
    EXPECT_TRUE(other->contains("JUDY"));
    store->flush();  // inside a batch: nothing to fold yet
    EXPECT_EQ(diskSyncCount(), syncsBefore);
    EXPECT_TRUE(store->endBatch());
    // Two values and a removal went to the file in one commit, hence one sync and not three.
    EXPECT_EQ(diskSyncCount(), syncsBefore + 1);
    EXPECT_EQ(other->getString("COIN"), "500");
    EXPECT_EQ(other->getInteger("key_life", -1), 6);
    EXPECT_FALSE(other->contains("JUDY"));
    // An empty batch, or one that writes only what is stored, syncs nothing.
    EXPECT_TRUE(store->transaction([&] { store->setString("COIN", "500"); }));
    EXPECT_EQ(diskSyncCount(), syncsBefore + 1);
}

TEST_F(Store, ABatchLeftOpenWhenTheStoreClosesIsStillSaved) {
    store->beginBatch();
    store->setString("COIN", "42");
    // reopen destroys the store without an endBatch, so it is the closing itself that must commit
    // the batch.
    std::unique_ptr<KeyValueStore> again = reopen();
    EXPECT_EQ(again->getString("COIN"), "42");
}

TEST(GameStore, OpensSaveDbInTheWritableFolderUnlessATestInstallsOne) {
    TempDir dir;
    FileSystem::instance().setWritableDir(dir / "data");
    // Drops a default store that an earlier test may have opened, so the next call to store()
    // opens one in the folder just set.
    closeDefaultStore();
    ASSERT_TRUE(store().setString("MODE", "2"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data/save.db"));
    EXPECT_EQ(&store(), &store());

    TempDir elsewhere;
    std::unique_ptr<KeyValueStore> installed = KeyValueStore::open(elsewhere / "save.db");
    // The test keeps ownership through installed, so the pointer must be taken out again before
    // that object is destroyed.
    setStore(installed.get());
    EXPECT_EQ(&store(), installed.get());
    // The default 1 comes back because MODE was saved in the other file; the two stores share
    // nothing.
    EXPECT_EQ(store().getString("MODE", "1"), "1");
    // Null brings back the default store, with the value it was given before.
    setStore(nullptr);
    EXPECT_EQ(store().getString("MODE"), "2");
    closeDefaultStore();
}

}  // namespace
}  // namespace eng
