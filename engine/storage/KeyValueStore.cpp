/*
 * Keeps typed values by key in one SQLite file, with changes gathered in memory first. Setters
 * place entries in held_; outside a batch they are committed at once, inside one when the
 * outermost batch ends. Reads look in held_ before the table, so a change is seen even while its
 * commit is pending or has failed. Opening judges the file, moves an unusable one aside, rescues
 * its readable rows, and falls back to an in-memory database. Connections are opened without
 * SQLite's own mutex, so a store must not be used by two threads at once.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DiskSyncs.h"
#include "engine/platform/FileSystem.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Durability: write-ahead log with synchronous=FULL. Each commit appends to the
// log and fsyncs it once, so a write that returned survives a kill or power
// cut, and a torn append is discarded by the log's checksums on the next open.
// (A rollback journal needs synchronous=EXTRA for the same guarantee and two or
// three syncs per commit.) Readers in another process never block the writer.
//
// Every statement is prepared once with parameters; keys and values are never
// spliced into SQL text.

namespace eng {
namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;
constexpr int kApplicationId = 0x464C5253;  // marks our files; "FLRS"
constexpr int kSchemaVersion = 1;
constexpr const char* kDefaultStoreName = "save.db";
// SQLite finds these by the database's name, so they have to move along with it.
constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

// Unusable means the content was judged bad and the file gets moved aside; Failed leaves the file
// where it is.
enum class OpenStatus { Ok, Unusable, Failed };

struct OpenAttempt {
    sqlite3* db = nullptr;
    OpenStatus status = OpenStatus::Failed;
    std::string error;
    bool busy = false;   // another connection held the file past the busy timeout
};

OpenStatus statusOf(int code) {
    // Extended result codes keep the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) &
    // 0xff is 5, SQLITE_BUSY.
    int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenStatus::Unusable;
    return OpenStatus::Failed;
}

// Runs `sql` and returns its first column of its first row as text ("" when none).
int queryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    result.clear();
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        // A NULL column leaves the result empty, as group_concat gives for a table without
        // columns.
        if (const unsigned char* text = sqlite3_column_text(statement, 0)) result = reinterpret_cast<const char*>(text);
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// Our table exists with our columns, or the file is brand new and gets it now.
OpenAttempt checkOrCreateSchema(sqlite3* db) {
    OpenAttempt attempt;
    attempt.db = db;
    auto fail = [&](int code) {
        attempt.status = statusOf(code);
        // Copied before the ROLLBACK below, which replaces the connection's message. When BEGIN
        // itself failed, that ROLLBACK finds no transaction and changes nothing.
        attempt.error = sqlite3_errmsg(db);
        attempt.busy = (code & 0xff) == SQLITE_BUSY;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return attempt;
    };
    // Takes the write lock before looking, so two connections cannot both see an empty file and
    // both create the table.
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);

    std::string applicationId, version, tableCount, columns;
    if ((code = queryText(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (code = queryText(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (code = queryText(db, "SELECT count(*) FROM sqlite_schema", tableCount)) != SQLITE_OK ||
        (code = queryText(db, "SELECT group_concat(name, ',') FROM pragma_table_info('entries')", columns)) !=
            SQLITE_OK)
        return fail(code);

    // All three must be zero for the file to count as new. A file with tables but no ids belongs
    // to something else and takes the branch below.
    if (applicationId == "0" && version == "0" && tableCount == "0") {
        // Both ids live in the database header and are set in the same transaction as the table,
        // so a kill leaves either an empty file or a complete one.
        const std::string create =
            "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
            "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
            "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
        if ((code = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);
    } else if (applicationId != std::to_string(kApplicationId) || version != std::to_string(kSchemaVersion) ||
               columns != "key,kind,value") {
        // Nothing was changed, so this only gives up the lock. Any other version lands here too:
        // raising kSchemaVersion without converting older files first would have them moved aside.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        attempt.status = OpenStatus::Unusable;
        attempt.error = "it holds other data (application id " + applicationId + ", version " + version + ")";
        return attempt;
    }
    if ((code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);
    attempt.status = OpenStatus::Ok;
    return attempt;
}

// Opens and checks one database; on success the caller owns the returned handle, on any failure it
// is already closed and null. Also used with ":memory:", which gets the same schema.
OpenAttempt openDatabase(const std::string& path) {
    OpenAttempt attempt;
    int code = sqlite3_open_v2(path.c_str(), &attempt.db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               diskSyncs::vfsName());
    auto fail = [&](int failure) {
        attempt.status = statusOf(failure);
        // SQLite usually hands out a handle even when opening fails, and the handle has the better
        // message. The text must be copied before the close; without a handle only the code can be
        // described.
        attempt.error = attempt.db ? sqlite3_errmsg(attempt.db) : sqlite3_errstr(failure);
        attempt.busy = (failure & 0xff) == SQLITE_BUSY;
        sqlite3_close_v2(attempt.db);
        attempt.db = nullptr;
        return attempt;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(attempt.db, 1);
    // Set before the first query, so that every later step waits for another connection's lock
    // instead of failing at once.
    sqlite3_busy_timeout(attempt.db, kBusyTimeoutMilliseconds);

    // Judge the file before changing anything in it: a file moved aside stays as it was.
    std::string check;
    // Also the first real read of the file: one that is no database at all fails here with
    // SQLITE_NOTADB, which statusOf turns into Unusable.
    if ((code = queryText(attempt.db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(code);
    if (check != "ok") {
        sqlite3_close_v2(attempt.db);
        return OpenAttempt{nullptr, OpenStatus::Unusable, "its integrity check failed (" + check + ")"};
    }
    OpenAttempt checked = checkOrCreateSchema(attempt.db);
    if (checked.status != OpenStatus::Ok) {
        sqlite3_close_v2(attempt.db);
        checked.db = nullptr;
        return checked;
    }

    std::string mode;
    if ((code = queryText(attempt.db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(code);
    // Where the log cannot be used (no shared memory), keep the rollback
    // journal and sync its removal too, which makes its commits as durable.
    const char* synchronous =
        (mode == "wal" || mode == "memory") ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA";
    if ((code = sqlite3_exec(attempt.db, synchronous, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);
    return checked;
}

// Why a store file cannot be opened at all, in the folder's own terms (SQLite
// only says "unable to open database file"); "" when nothing is found.
std::string openFailureCause(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return path + " is a folder, not a file";
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    // The nearest part of the folder's path that exists tells what is wrong.
    std::string existing = folder;
    // Climbs one folder at a time. For /data/game/saves with only /data present, it stops at
    // /data, which is a folder but not the one wanted, so the saves folder is reported missing.
    while (::stat(existing.c_str(), &info) != 0) {
        std::size_t up = existing.rfind('/');
        if (up == std::string::npos || up == 0) return "the folder " + folder + " does not exist";
        existing.resize(up);
    }
    // The info is that of the last stat, the one that succeeded and ended the loop.
    if (!S_ISDIR(info.st_mode)) return existing + " is a file where a folder should be";
    if (existing != folder) return "the folder " + folder + " does not exist";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "the folder " + folder + " is not writable";
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), R_OK | W_OK) != 0)
        return path + " cannot be read and written";
    return {};
}

bool exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link to nowhere still counts as a name in use.
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames the store and its side files to "<path>.corrupt-<n>" with the first
// free n. Returns the new name, or "" when the rename failed.
std::string moveAside(const std::string& path) {
    std::string target;
    for (int n = 1;; ++n) {
        // rename silently replaces an existing file, so a free name is looked for first: with
        // ".corrupt-1" present the store goes to ".corrupt-2", and earlier copies are kept.
        target = path + ".corrupt-" + std::to_string(n);
        if (!exists(target)) break;
    }
    // The main file goes first; if it cannot move, its side files stay beside it.
    if (exists(path) && ::rename(path.c_str(), target.c_str()) != 0) return {};
    for (const char* suffix : kSideFileSuffixes) {
        std::string side = path + suffix;
        // The suffix goes after the new name ("save.db.corrupt-1-wal"), where SQLite looks for it
        // when the moved file is opened. A side file that cannot be moved is deleted, since a log
        // left behind would sit beside the fresh database of the old name.
        if (exists(side) && ::rename(side.c_str(), (target + suffix).c_str()) != 0) ::unlink(side.c_str());
    }
    return target;
}

// Holds an exclusive lock on the store's folder while a store opens, so two
// processes never judge and move aside the same file at once. (A lock on the
// store file itself would break SQLite's own locks when its descriptor closes.)
class FolderLock {
public:
    explicit FolderLock(const std::string& path) {
        std::size_t slash = path.rfind('/');
        std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
        // Close-on-exec matters because a descriptor inherited by a child process would keep the
        // lock held. When the folder cannot be opened, the store opens without the lock.
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Waits until any other holder is done.
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        // Closing the descriptor releases the lock.
        if (fd_ >= 0) ::close(fd_);
    }
    // Makes a new store file or a rename in the folder survive a power cut
    // (SQLite syncs its log, not the folder entry of a file it creates).
    void syncFolder() {
        if (fd_ < 0) return;
        diskSyncs::note();
        ::fsync(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

bool parseInteger(std::string_view text, long long& number) {
    // The whole text must be the number: "", "12a", "+5" and values beyond long long all fail.
    // After "12a" the output already holds 12, so callers must ignore it when this returns false.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

long long sumWithin(long long a, long long b, long long low, long long high) {
    long long sum = 0;
    // Two numbers only overflow when they have the same sign, so the sign of b tells which end was
    // passed. The limits then apply as usual: 95 + 10 within 0 to 100 gives 100. low must not
    // exceed high.
    if (__builtin_add_overflow(a, b, &sum)) sum = b > 0 ? LLONG_MAX : LLONG_MIN;
    return std::clamp(sum, low, high);
}

}  // namespace

void KeyValueStore::bumpRevision() {
    // One counter serves all stores, so no two of them share a revision and exchanging one store
    // for another also shows as a change. It is a plain integer, to be raised by one thread at a
    // time.
    static std::uint64_t lastRevision = 0;
    revision_ = ++lastRevision;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->path_ = path;
    store->bumpRevision();

    OpenAttempt attempt;
    std::string problem, movedTo;
    {
        // Held over judging, moving and recreating the file, so another process opening the same
        // path waits and then finds the fresh store.
        FolderLock lock(path);
        attempt = openDatabase(path);
        // Only bad content is moved aside. A file that is locked or cannot be opened stays in
        // place for a later run.
        if (attempt.status == OpenStatus::Unusable) {
            problem = "The saved data in " + path + " could not be read (" + attempt.error + ")";
            movedTo = moveAside(path);
            if (movedTo.empty()) {
                problem += " and could not be moved aside";
            } else {
                // The old file has left this path, so the same call now creates a new one.
                attempt = openDatabase(path);
                problem += "; it was moved to " + movedTo;
                if (attempt.status == OpenStatus::Ok)
                    problem += " and a fresh save was started with what could be read of it.";
                else problem += ", but a fresh save could not be started (" + attempt.error + ")";
            }
        }
        lock.syncFolder();
    }
    if (attempt.status == OpenStatus::Ok) {
        store->persistent_ = true;
        store->openedWith_ = movedTo.empty() ? Problem::None : Problem::Unreadable;
        // SQLite may open a write-protected file read-only and still report success, so the
        // connection has to be asked.
        if (sqlite3_db_readonly(attempt.db, "main") == 1) {
            problem = "The saved data in " + path + " cannot be written (the file is read-only); progress will not "
                      "be kept this time.";
            store->openedWith_ = Problem::ReadOnly;
        }
    } else {
        store->openedWith_ = attempt.busy ? Problem::Locked : Problem::NotKept;
        // Already filled in when the file was moved or could not be; only a plain failure still
        // needs its cause found.
        if (problem.empty()) {
            const std::string cause = openFailureCause(path);
            problem = "The saved data in " + path + " could not be opened (" + (cause.empty() ? attempt.error : cause) + ")";
        }
        problem += "; progress will not be kept this time.";
        attempt = openDatabase(":memory:");
        assert(attempt.status == OpenStatus::Ok && "an in-memory store always opens");
    }
    store->openProblem_ = problem;
    if (!store->openProblem_.empty()) ENG_LOG_ERROR("%s", store->openProblem_.c_str());

    store->db_ = attempt.db;
    sqlite3_prepare_v3(store->db_, "SELECT kind, value FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                       &store->select_, nullptr);
    sqlite3_prepare_v3(store->db_,
                       "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &store->upsert_, nullptr);
    sqlite3_prepare_v3(store->db_, "DELETE FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                       &store->delete_, nullptr);
    assert(store->select_ && store->upsert_ && store->delete_ && "store statements prepare on a checked schema");
    store->problem_ = store->openedWith_;
    // Comes after the statements are prepared, because the rescued rows are committed through
    // them.
    if (store->openedWith_ == Problem::Unreadable) store->carryOverRowsOf(movedTo);
    return store;
}

// Whatever rows of the file moved aside can still be read go into the fresh
// store: read in key order up to the first damaged page, then from the other
// end back to it.
void KeyValueStore::carryOverRowsOf(const std::string& movedPath) {
    sqlite3* old = nullptr;
    // Read only: the file moved aside stays exactly as it was found.
    if (sqlite3_open_v2(movedPath.c_str(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(old);
        return;
    }
    // The batch gathers all rescued rows into a single commit.
    beginBatch();
    int carried = 0;
    // Damage in the middle ends the first pass early, and the second collects what lies beyond it.
    // When the file reads through, the second pass meets the same keys again, which the insert
    // below does not count twice.
    for (const char* sql : {"SELECT key, kind, value FROM entries ORDER BY key",
                            "SELECT key, kind, value FROM entries ORDER BY key DESC"}) {
        sqlite3_stmt* rows = nullptr;
        // Fails when the old file has no such table; the batch then ends with nothing to write.
        if (sqlite3_prepare_v2(old, sql, -1, &rows, nullptr) != SQLITE_OK) break;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(rows, 0);
            const int kind = sqlite3_column_int(rows, 1);
            // The kind comes from the file, so it is checked before the cast: a value outside the
            // enum skips the row.
            if (!key || kind < int(Kind::Text) || kind > int(Kind::Boolean)) continue;
            Entry entry;
            entry.kind = static_cast<Kind>(kind);
            if (entry.kind == Kind::Text) {
                const unsigned char* text = sqlite3_column_text(rows, 2);
                // The byte count, asked for after the text was fetched, keeps any zero bytes
                // inside the value.
                entry.text.assign(text ? reinterpret_cast<const char*>(text) : "",
                                  static_cast<std::size_t>(sqlite3_column_bytes(rows, 2)));
            } else {
                entry.number = sqlite3_column_int64(rows, 2);
            }
            if (held_.insert_or_assign(reinterpret_cast<const char*>(key), std::move(entry)).second) ++carried;
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close_v2(old);
    // These rows went into held_ directly, past write(), so the revision has to be raised here.
    if (carried > 0) bumpRevision();
    if (endBatch() && carried > 0) ENG_LOG_INFO("%d saved values were carried over from %s", carried, movedPath.c_str());
}

KeyValueStore::~KeyValueStore() {
    // Writes of a batch still open are committed as well. This must happen before the statements
    // are finalized, as the commit runs through them.
    batchDepth_ = 0;
    commitHeld();
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close_v2(db_);
}

bool KeyValueStore::read(std::string_view key, Entry& entry) const {
    if (auto held = held_.find(key); held != held_.end()) {
        // An entry without a value is a removal not yet committed; it hides the row still in the
        // table.
        if (!held->second) return false;
        entry = held->second->relative ? resolved(key, *held->second) : *held->second;
        return true;
    }
    return readStored(key, entry);
}

long long KeyValueStore::numberIn(const Entry& entry) {
    long long number = 0;
    if (entry.kind != Kind::Text) return entry.number;
    // Text that is not a whole number counts as 0, so adding to it starts from nothing.
    return parseInteger(entry.text, number) ? number : 0;
}

KeyValueStore::Entry KeyValueStore::decimalEntry(long long number) {
    Entry entry;
    entry.text = std::to_string(number);
    return entry;
}

KeyValueStore::Entry KeyValueStore::resolved(std::string_view key, const Entry& change) const {
    Entry stored;
    // Reads the table and not held_, where the change itself sits. With "95" stored, a change of
    // +10 and limits 0 and 100, the result is "100".
    const long long number = readStored(key, stored) ? numberIn(stored) : 0;
    return decimalEntry(sumWithin(number, change.number, change.low, change.high));
}

bool KeyValueStore::addToDecimal(std::string_view key, long long delta, long long low, long long high) {
    // Adding nothing makes no write and does not create a missing key.
    if (delta == 0) return true;
    bumpRevision();
    auto held = held_.find(key);
    // Only the difference is held and the stored number is looked up at commit, so a value another
    // process has saved meanwhile is added to instead of overwritten.
    if (held == held_.end()) {
        Entry change;
        change.relative = true;
        change.number = delta;
        change.low = low;
        change.high = high;
        held_.emplace(std::string(key), std::move(change));
    } else if (!held->second) {
        // Removed in this batch: the sum starts from nothing.
        held->second = decimalEntry(sumWithin(0, delta, low, high));
    } else if (held->second->relative) {
        Entry& change = *held->second;
        // Differences add up without limits, and those of the latest call are applied once, to the
        // final sum: with 95 stored and limits 0 and 100, +10 then -20 in one batch gives 85.
        change.number = sumWithin(change.number, delta, LLONG_MIN, LLONG_MAX);
        change.low = low;
        change.high = high;
    } else {
        // Written in this batch: the sum is known now.
        held->second = decimalEntry(sumWithin(numberIn(*held->second), delta, low, high));
    }
    return inBatch() || commitHeld();
}

bool KeyValueStore::readStored(std::string_view key, Entry& entry) const {
    // SQLITE_STATIC binds the key without copying it, so the caller's text must stay valid until
    // the bindings are cleared below.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int code = sqlite3_step(select_);
    bool found = code == SQLITE_ROW;
    if (found) {
        entry.kind = static_cast<Kind>(sqlite3_column_int(select_, 0));
        if (entry.kind == Kind::Text) {
            const unsigned char* text = sqlite3_column_text(select_, 1);
            entry.text.assign(text ? reinterpret_cast<const char*>(text) : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
        } else {
            entry.number = sqlite3_column_int64(select_, 1);
        }
    } else if (code != SQLITE_DONE) {
        // A failed read is logged and then treated like a missing key, so getters give their
        // default.
        ENG_LOG_ERROR("cannot read key \"%.*s\" from %s: %s", static_cast<int>(key.size()), key.data(),
                      path_.c_str(), sqlite3_errmsg(db_));
    }
    // Until it is reset, the statement keeps its read transaction open, which would hold back the
    // log's checkpoint.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

bool KeyValueStore::write(std::string_view key, Kind kind, std::string_view text, long long number) {
    Entry entry;
    entry.kind = kind;
    if (kind == Kind::Text) entry.text = text;
    else entry.number = number;
    // A value already stored as it stands costs no write (and no revision):
    // the game saves the same values over and over.
    Entry stored;
    // Compares through read(), so a value held but not yet committed counts as stored.
    if (read(key, stored) && stored.sameValue(entry)) return true;
    bumpRevision();
    held_.insert_or_assign(std::string(key), std::move(entry));
    return inBatch() || commitHeld();
}

bool KeyValueStore::writeStored(std::string_view key, const Entry& entry) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(entry.kind));
    if (entry.kind == Kind::Text)
        sqlite3_bind_text(upsert_, 3, entry.text.data(), static_cast<int>(entry.text.size()), SQLITE_STATIC);
    else sqlite3_bind_int64(upsert_, 3, entry.number);
    int code = sqlite3_step(upsert_);
    // While commits keep failing, each new write tries all held entries again; the flag keeps that
    // from logging the same failure every time.
    if (code != SQLITE_DONE && !commitFailing_)
        ENG_LOG_ERROR("cannot save key \"%.*s\" in %s: %s", static_cast<int>(key.size()), key.data(), path_.c_str(),
                      sqlite3_errmsg(db_));
    // Needed after a failure too: a statement that has been stepped accepts new bindings only once
    // it is reset.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return code == SQLITE_DONE;
}

bool KeyValueStore::removeStored(std::string_view key) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // Deleting a key that is not in the table also ends in SQLITE_DONE and counts as success.
    int code = sqlite3_step(delete_);
    if (code != SQLITE_DONE && !commitFailing_)
        ENG_LOG_ERROR("cannot remove key \"%.*s\" from %s: %s", static_cast<int>(key.size()), key.data(),
                      path_.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    return code == SQLITE_DONE;
}

void KeyValueStore::beginBatch() { ++batchDepth_; }

bool KeyValueStore::endBatch() {
    assert(batchDepth_ > 0 && "endBatch() without beginBatch()");
    // An inner batch reports true without having written anything; only the outermost one tells
    // whether the data was saved.
    if (--batchDepth_ > 0) return true;
    return commitHeld();
}

bool KeyValueStore::transaction(const std::function<void()>& writes) {
    beginBatch();
    writes();
    return endBatch();
}

// All held writes in one transaction: one sync, all or none.
bool KeyValueStore::commitHeld() {
    if (held_.empty()) return true;
    // Taking the write lock first means the numbers read by resolved() cannot be changed by
    // another process before the sums are committed.
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Stops at the first failure. held_ is not touched until the commit succeeds, so after a
    // failure the next commit starts over with the complete set.
    for (auto it = held_.begin(); ok && it != held_.end(); ++it) {
        if (!it->second) ok = removeStored(it->first);
        else if (it->second->relative) ok = writeStored(it->first, resolved(it->first, *it->second));
        else ok = writeStored(it->first, *it->second);
    }
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // Read before the ROLLBACK below, which replaces the connection's error code.
        switch (sqlite3_errcode(db_) & 0xff) {
        case SQLITE_READONLY: problem_ = Problem::ReadOnly; break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: problem_ = Problem::Locked; break;
        case SQLITE_FULL: problem_ = Problem::DiskFull; break;
        default: problem_ = Problem::WriteFailed; break;
        }
        if (!commitFailing_)
            ENG_LOG_ERROR("cannot save %zu values in %s: %s; they are kept for this run and tried again",
                          held_.size(), path_.c_str(), sqlite3_errmsg(db_));
        // Ends the half-done transaction, as otherwise the next BEGIN would fail.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        commitFailing_ = true;
        return false;
    }
    held_.clear();
    commitFailing_ = false;
    // Back to what opening found and not to None: a store that started as Unreadable keeps saying
    // so after a full disk has been cleared.
    problem_ = openedWith_;
    return true;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    Entry entry;
    if (!read(key, entry)) return std::string(defaultValue);
    switch (entry.kind) {
        case Kind::Text: return entry.text;
        case Kind::Integer: return std::to_string(entry.number);
        // The same words getBool accepts, so a boolean copied as a string still reads as one.
        case Kind::Boolean: return entry.number ? "true" : "false";
    }
    return std::string(defaultValue);
}

int KeyValueStore::getInteger(std::string_view key, int defaultValue) const {
    Entry entry;
    if (!read(key, entry)) return defaultValue;
    long long number = entry.number;
    // Text written by setString or addToDecimal is accepted when it is a number: "42" gives 42,
    // "42 coins" the default.
    if (entry.kind == Kind::Text && !parseInteger(entry.text, number)) return defaultValue;
    // Sums can outgrow an int: 3000000000 gives the default instead of wrapping to a negative
    // number.
    if (number < INT_MIN || number > INT_MAX) return defaultValue;
    return static_cast<int>(number);
}

bool KeyValueStore::getBool(std::string_view key, bool defaultValue) const {
    Entry entry;
    if (!read(key, entry)) return defaultValue;
    if (entry.kind == Kind::Text) {
        if (entry.text == "true") return true;
        if (entry.text == "false") return false;
        return defaultValue;
    }
    // Integers 0 and 1 pass as booleans; a 2 gives the default.
    if (entry.number == 0 || entry.number == 1) return entry.number == 1;
    return defaultValue;
}

bool KeyValueStore::contains(std::string_view key) const {
    Entry entry;
    return read(key, entry);
}

bool KeyValueStore::setString(std::string_view key, std::string_view value) {
    return write(key, Kind::Text, value, 0);
}

bool KeyValueStore::setInteger(std::string_view key, int value) { return write(key, Kind::Integer, {}, value); }

bool KeyValueStore::setBool(std::string_view key, bool value) { return write(key, Kind::Boolean, {}, value ? 1 : 0); }

bool KeyValueStore::remove(std::string_view key) {
    bumpRevision();
    // The empty entry hides the stored row at once, and the commit then deletes it.
    held_.insert_or_assign(std::string(key), std::nullopt);
    return inBatch() || commitHeld();
}

void KeyValueStore::flush() {
    // Copies only committed changes from the log into the database file; it does not commit held
    // writes. An in-memory store has no log.
    if (!persistent_ || inBatch()) return;
    // Passive: never waits for readers in another process.
    int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy only means another connection is in the way; the commits stay in the log for a later
    // checkpoint.
    if (code != SQLITE_OK && code != SQLITE_BUSY)
        ENG_LOG_WARN("cannot fold the log of %s into the file: %s", path_.c_str(), sqlite3_errmsg(db_));
}

// --- the game's store ------------------------------------------------------------

namespace {

std::unique_ptr<KeyValueStore>& defaultStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

KeyValueStore*& installedStore() {
    // Not owned: whoever installs a store keeps it alive until another one or null is set.
    static KeyValueStore* store = nullptr;
    return store;
}

}  // namespace

KeyValueStore& store() {
    if (KeyValueStore* installed = installedStore()) return *installed;
    std::unique_ptr<KeyValueStore>& fallback = defaultStore();
    // Opened on first use, and again by the first call after closeDefaultStore().
    if (!fallback) fallback = KeyValueStore::open(FileSystem::instance().writableDir() + "/" + kDefaultStoreName);
    return *fallback;
}

// Null brings back the default store.
void setStore(KeyValueStore* store) { installedStore() = store; }

// Destroying the store commits what it still holds. References handed out earlier by store() are
// invalid from here on.
void closeDefaultStore() { defaultStore().reset(); }

}  // namespace eng
