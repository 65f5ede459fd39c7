// KeyValueStore: the player's saved data, text, integer and boolean values by
// key, in one SQLite file.
//
// Every write is on disk when it returns (a kill or power cut keeps it, and
// never leaves a half-written store), unless a batch is open: then the writes
// are held (and read back) until the outermost batch ends, and go to disk
// together, all or none, with one sync. A write that cannot reach the disk
// is kept (and read back) for the run and tried again with the next one. A file that is not a usable store is
// moved aside and a fresh store used, so the game starts; `openProblem()` says
// what happened in plain words. Several stores (in one process or several) may
// share a file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class KeyValueStore {
public:
    // --- opening --------------------------------------------------------------
    // Opens or creates the store at `path`. Never fails: when the file cannot be
    // used even after moving it aside, the store keeps values in memory for
    // this run only (`isPersistent()` false).
    static std::unique_ptr<KeyValueStore> open(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::string& path() const { return path_; }
    bool isPersistent() const { return persistent_; }
    // Empty when the store opened cleanly; otherwise what went wrong and what
    // was done about it (for the log and for telling the player).
    const std::string& openProblem() const { return openProblem_; }

    // What puts the player's progress at risk, for telling them in plain words.
    enum class Problem {
        None,
        Unreadable,   // the file could not be read: moved aside, a fresh store holds what could be read of it
        NotKept,      // no file can be used: values are kept in memory for this run only
        ReadOnly,     // the file or its folder cannot be written
        Locked,       // another program holds the file
        DiskFull,
        WriteFailed,  // any other failure to write
    };
    // The problem of the open, until a commit fails; then that commit's, until one succeeds.
    Problem problem() const { return problem_; }
    // Changes with every write and differs between the stores opened in this
    // process (never reused), so a cache of its values can tell when what it
    // read may have changed, whoever wrote it.
    std::uint64_t revision() const { return revision_; }

    // --- reading ----------------------------------------------------------------
    // A key holds one value of one type; a reader of another type converts
    // where the conversion is exact (integer 5 reads as text "5", text "12" as
    // integer 12, boolean true as integer 1 or text "true") and otherwise
    // returns the default, as it does for an absent key.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    int getInteger(std::string_view key, int defaultValue = 0) const;
    bool getBool(std::string_view key, bool defaultValue = false) const;
    bool contains(std::string_view key) const;

    // --- writing ----------------------------------------------------------------
    // Each replaces the key's value (whatever its type) and is durable when it
    // returns true. False (and a logged error) when the write failed. Writing
    // the value and type already in the file writes nothing and leaves
    // revision() where it was.
    bool setString(std::string_view key, std::string_view value);
    bool setInteger(std::string_view key, int value);
    bool setBool(std::string_view key, bool value);
    bool remove(std::string_view key);
    // Adds `delta` to the number the key holds as decimal text (absent or not a
    // number: 0), held within [low, high]. The sum is taken from the file when
    // the write commits, so what another store added in the meantime is kept.
    bool addToDecimal(std::string_view key, long long delta, long long low, long long high);
    // Writes are already durable; this folds the write-ahead log into the main
    // file. Inside a batch it does nothing (the batch's end makes the writes durable).
    void flush();

    // --- several writes as one ----------------------------------------------------
    // Everything written between beginBatch() and the matching endBatch() is
    // committed at the outermost endBatch() as one transaction. Batches nest.
    // endBatch() returns false when the commit failed; the held writes are then
    // kept (and read back) and tried again at the next outermost endBatch().
    void beginBatch();
    bool endBatch();
    bool inBatch() const { return batchDepth_ > 0; }
    // Runs `writes` as one batch: true when all of them are on disk.
    bool transaction(const std::function<void()>& writes);

private:
    enum class Kind { Text = 0, Integer = 1, Boolean = 2 };
    struct Entry {
        Kind kind = Kind::Text;
        std::string text;
        long long number = 0;
        // Held only: a change to the stored decimal, not a value; `number` is
        // the delta, taken within [low, high] when the write commits.
        bool relative = false;
        long long low = 0, high = 0;
        bool sameValue(const Entry& other) const {
            return kind == other.kind && (kind == Kind::Text ? text == other.text : number == other.number);
        }
    };

    KeyValueStore() = default;
    bool read(std::string_view key, Entry& entry) const;
    bool readStored(std::string_view key, Entry& entry) const;
    bool write(std::string_view key, Kind kind, std::string_view text, long long number);
    bool writeStored(std::string_view key, const Entry& entry);
    bool removeStored(std::string_view key);
    bool commitHeld();
    // The value a relative held entry gives over what the file holds now.
    Entry resolved(std::string_view key, const Entry& change) const;
    // The number a value holds as a decimal (0 when it holds none), and back.
    static long long numberIn(const Entry& entry);
    static Entry decimalEntry(long long number);
    void carryOverRowsOf(const std::string& movedPath);
    void bumpRevision();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string path_;
    std::string openProblem_;
    bool persistent_ = false;
    std::uint64_t revision_ = 0;
    int batchDepth_ = 0;
    // Writes held by the open batch (or by a failed commit), by key; nullopt
    // is a removal.
    std::map<std::string, std::optional<Entry>, std::less<>> held_;
    bool commitFailing_ = false;  // the last commit failed (logged once until one succeeds)
    Problem problem_ = Problem::None;
    Problem openedWith_ = Problem::None;
};

// --- the game's store -----------------------------------------------------------
// "save.db" in FileSystem's writable folder, opened on first use, unless a test
// installed its own. `setStore(nullptr)` returns to the default; the caller
// keeps ownership of what it installs. `closeDefaultStore()` closes the default
// store so the next `store()` reopens it (after the writable folder changed).
KeyValueStore& store();
void setStore(KeyValueStore* store);
void closeDefaultStore();

}  // namespace eng
