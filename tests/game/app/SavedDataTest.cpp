/*
 * Tests how the game keeps its progress, in a key-value store and in whole files under a temporary
 * data folder. A global test environment creates the folder and opens the store before the first
 * test, and the tests then share both, so a value saved by one is there for the next. CCGlobal and
 * LocalDataUtils are checked against what the store really holds, and the saved keys against the
 * default and range each one declares. A test that needs a key to be absent removes it first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/app/FileContentUtils.h"
#include "game/app/LocalDataUtils.h"
#include "game/app/SavedText.h"
#include "game/app/SavedValues.h"

namespace {

// A fresh data folder and store for the whole process: CCGlobal is created
// once and reads the store at that moment.
class FreshInstall : public ::testing::Environment {
public:
    // The writable folder and the store must be in place before a test touches CCGlobal. Clearing
    // the folder first drops what an earlier process with the same ID may have left.
    void SetUp() override {
        // The process ID keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("flagrun-app-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::FileSystem::instance().setWritableDir(dir_.string());
        store_ = eng::KeyValueStore::open((dir_ / "save.db").string());
        eng::setStore(store_.get());
    }
    void TearDown() override {
        // The global pointer is cleared before the store it points to is destroyed, and the folder
        // goes last, once the store has been released.
        eng::setStore(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::KeyValueStore> store_;
};

// Registered while globals are initialised, so it is in place before the tests run. GoogleTest
// takes ownership of the object and deletes it.
const auto* const gInstall = ::testing::AddGlobalTestEnvironment(new FreshInstall);

TEST(CCGlobal, FreshInstallStartsAtChallengeLevelOneWithFiveLivesAndWritesThrough) {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    EXPECT_EQ(global, CCGlobal::getGlobalInstance());
    EXPECT_EQ(global->getCurrentAdventureLevel(), 1);
    EXPECT_EQ(global->getCurrentLifeNum(), 5);
    EXPECT_EQ(global->m_gameMode, 0);
    EXPECT_EQ(global->getCurrentHeroType(), bodySmall);
    EXPECT_EQ(global->getCurrentBulletType(), bulletFireball);

    // Nothing clamps the run lives: cutting at 0 stores -1.
    global->setCurrentLifeNum(0);
    global->lifeNumCutOne();
    EXPECT_EQ(global->getCurrentLifeNum(), -1);
    // The default passed here is "5", so reading "-1" shows that the decrement reached the store
    // and not just the object.
    EXPECT_EQ(LocalDataUtils::getDataFromSD("CurrentAdventureLife", "5"), "-1");

    global->currentAdventureLevelPlusOne();
    EXPECT_EQ(LocalDataUtils::getDataFromSD("CurrentAdventureLevel", "1"), "2");
    // reSetLevel writes "1" even when the level already is 1.
    global->setCurrentAdventureLevel(1);
    // Setting the level to 1 already saved it. With the key removed again, a "1" found below can
    // only come from reSetLevel, which must write although the level has not changed.
    eng::store().remove("CurrentAdventureLevel");
    global->reSetLevel();
    EXPECT_EQ(eng::store().getString("CurrentAdventureLevel", "absent"), "1");

    // Level and boss counters are not saved.
    global->currentLevelPlusOne();
    EXPECT_EQ(global->getCurrentLevel(), 2);
    EXPECT_FALSE(eng::store().contains("CurrentLevel"));
}

TEST(LocalDataUtils, ReturnsDefaultsForAbsentKeysAndStoresEachForm) {
    EXPECT_EQ(LocalDataUtils::getDataFromSD("COIN", "0"), "0");
    // A default outside the values a test saves makes an absent key easy to tell from a stored
    // one.
    EXPECT_EQ(LocalDataUtils::getIntDataFromSD("key_life", -1), -1);
    LocalDataUtils::saveStringDataToSD("COIN", "300");
    LocalDataUtils::saveDataToSD("key_life", 4);
    EXPECT_EQ(LocalDataUtils::getDataFromSD("COIN", "0"), "300");
    EXPECT_EQ(LocalDataUtils::getIntDataFromSD("key_life", -1), 4);
}

TEST(LocalDataUtils, AValueReadEveryFrameIsReadFromTheFileOnceUntilTheNextSave) {
    LocalDataUtils::saveStringDataToSD("PROBE", "7");
    // This first read as a number fills the cache with 7, which the loop below must keep getting.
    EXPECT_EQ(LocalDataUtils::getIntDataFromSD("PROBE", 0), 7);
    // Another writer changes the file behind the game's back: the game's
    // reads are answered from what it read, not from the file.
    auto other = eng::KeyValueStore::open(eng::FileSystem::instance().writableDir() + "/save.db");
    // The second store object writes to the same file but not through the game's own store, so
    // nothing tells the cache about it.
    ASSERT_TRUE(other->setString("PROBE", "8"));
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(LocalDataUtils::getIntDataFromSD("PROBE", 0), 7);
    // The text form of this key has not been read since the save, so there is no cached answer and
    // the new "8" comes through, while the number form still says 7.
    EXPECT_EQ(LocalDataUtils::getDataFromSD("PROBE", ""), "8") << "a first read of another form reads the file";
    // Any save of the game's own makes the next reads go to the file again.
    LocalDataUtils::saveDataToSD("COIN", 1);
    EXPECT_EQ(LocalDataUtils::getIntDataFromSD("PROBE", 0), 8);
    // So does a write straight into the game's store, by any code.
    ASSERT_TRUE(eng::store().setString("PROBE", "9"));
    EXPECT_EQ(LocalDataUtils::getIntDataFromSD("PROBE", 0), 9);
}

TEST(SavedText, ParsesLikeAPlainDecimalConversion) {
    struct Case { const char* text; int value; };
    // Leading spaces are skipped and reading stops at the first character that is not part of the
    // number, so "7 coins" gives 7; text with no number in front gives 0.
    for (Case c : {Case{"42", 42}, {"-3", -3}, {"abc", 0}, {"", 0}, {"7 coins", 7}, {" 12", 12}}) {
        EXPECT_EQ(parseSavedInt(c.text), c.value) << '"' << c.text << '"';
    }
    // A number too large for an int gives no value at all, neither a wrapped nor a clamped one.
    EXPECT_EQ(parseSavedNumber("99999999999"), std::nullopt);
}

TEST(SavedKeys, ANumberReadsAsItsDefaultWhenAbsentAndIsHeldInItsKeysRange) {
    struct Case { const SavedKey& key; const char* stored; int value; };
    // Out-of-range numbers go to the nearer end for worldPage, where 9 gives 4 and -3 gives 1.
    // Text that is no number, or too large to read, falls back to the default: "many" and
    // "99999999999" both give 0 coins, while 2147483647 still fits and is kept.
    const Case cases[] = {
        {savedKeys::coin, nullptr, 0},         {savedKeys::coin, "many", 0},
        {savedKeys::coin, "99999999999", 0},   {savedKeys::coin, "-5", 0},
        {savedKeys::coin, "2147483647", 2147483647},
        {savedKeys::key, "3", 3},              {savedKeys::challengeLives, nullptr, 5},
        {savedKeys::challengeLives, "-1", -1},  // the run's lives are not clamped here
        {savedKeys::worldPage, "9", 4},        {savedKeys::worldPage, "-3", 1},
        {savedKeys::lifeQuantity, "25", 10},   {savedKeys::selectedMan, "0", 1},
        {savedKeys::mode, "7", 1},             {savedKeys::mode, "3", 3},  // a strange mode reads as the default
    };
    for (const Case& c : cases) {
        // A row with no stored text removes the key, so the default is not hidden by a value saved
        // in an earlier row or test.
        if (c.stored) LocalDataUtils::saveStringDataToSD(c.key.name, c.stored);
        else eng::store().remove(c.key.name);
        EXPECT_EQ(saved::number(c.key), c.value) << c.key.name << " = " << (c.stored ? c.stored : "absent");
    }
}

TEST(SavedKeys, EachNameIsUsedOnceAndEachDefaultLiesInItsRange) {
    std::set<std::string> names;
    for (const SavedKey* key : savedKeys::kAllKeys) {
        // insert reports false for a name already in the set. Two keys with one name would
        // overwrite each other in the store.
        EXPECT_TRUE(names.insert(key->name).second) << key->name;
        // The bounds are compared as numbers, so keys of another form are checked for their name
        // alone.
        if (key->form != SavedForm::number) continue;
        EXPECT_GE(parseSavedInt(key->defaultText), key->low) << key->name;
        EXPECT_LE(parseSavedInt(key->defaultText), key->high) << key->name;
    }
    // Families share the set with the single keys, so a family's first name must not equal a
    // key's. The other members of a family are not compared here.
    for (const SavedKeyFamily* family : savedKeys::kAllFamilies)
        EXPECT_TRUE(names.insert(family->name({family->first})).second) << family->prefix;
    EXPECT_EQ(savedKeys::levelOpen.name(7), "Level7");
    EXPECT_EQ(savedKeys::addLifeLeft.name({2, 5}), "AdventureLevelAddLife:2-5");
}

TEST(SavedText, CountsDoNotOverflow) {
    // A sum past the largest int stays at that int instead of wrapping to a negative count. A
    // subtraction close to the limit must still be exact: 2147483600 less 1600 is 2147482000.
    EXPECT_EQ(addToCount(2147483647, 1), 2147483647);
    EXPECT_EQ(addToCount(2147483600, -1600), 2147482000);
    EXPECT_EQ(addToCount(41, 1), 42);
}

TEST(FileContentUtils, RoundTripsAWholeFileAndReadsMissingOnesAsEmpty) {
    // A missing file reads as an empty string, so a caller can't tell it from an empty file.
    EXPECT_EQ(FileContentUtils::getFileByName("absent.txt"), "");
    FileContentUtils::saveFile("first\nsecond", "notes.txt");
    EXPECT_EQ(FileContentUtils::getFileByName("notes.txt"), "first\nsecond");
    FileContentUtils::saveFile("short", "notes.txt");  // truncates
    EXPECT_EQ(FileContentUtils::getFileByName("notes.txt"), "short");
    FileContentUtils::saveFile("x", "no-such-folder/notes.txt");  // logs, no crash
    // The save did not create the missing folder, and reading back gives the same empty string as
    // for any absent file.
    EXPECT_EQ(FileContentUtils::getFileByName("no-such-folder/notes.txt"), "");
}

}  // namespace
