/*
 * Counts disk syncs and runs an installed hook before each one. SQLite's syncs arrive through the
 * file methods here, a store's own through diskSyncs::note, and both end in note, which raises the
 * counter and calls the hook on the syncing thread. Asking for the layer's name registers it, so a
 * connection opened with that name finds it. The counter is atomic and the hook sits behind a
 * mutex, because syncs may come from several threads.
 */
#include "engine/storage/DiskSyncs.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

// A thin SQLite file layer over the default one: it passes every call
// through and reports xSync before it happens.

namespace eng {
namespace {

constexpr const char* kVfsName = "flagrun-syncs";

std::atomic<std::uint64_t> g_syncCount{0};

std::mutex& hookMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& hook() {
    static std::function<void()> installed;
    return installed;
}

// The file handed to SQLite: our header, then the real file of the base layer.
struct WatchedFile {
    // Has to stay the first member: SQLite holds a pointer to it, and realOf casts that pointer
    // back to the whole struct.
    sqlite3_file base;
    // Points into the same block of memory, right behind this struct, so it is never freed on its
    // own.
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }

int fileClose(sqlite3_file* f) {
    sqlite3_file* real = realOf(f);
    int code = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    f->pMethods = nullptr;
    return code;
}
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int fileSync(sqlite3_file* f, int flags) {
    // Comes before the real sync, so one that then fails is counted as well.
    diskSyncs::note();
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int fileLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int fileCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return realOf(f)->pMethods->xFetch(realOf(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return realOf(f)->pMethods->xUnfetch(realOf(f), offset, page);
}

// Only the versions of the methods the real file has are offered.
const sqlite3_io_methods* methodsFor(int version) {
    // SQLite reads iVersion to learn which entries it may call: shared memory from 2, fetch from
    // 3. Offering more than the real file has would forward a call to a missing method.
    static const sqlite3_io_methods methods[3] = {
        {1, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock,
         fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics, nullptr, nullptr, nullptr,
         nullptr, nullptr, nullptr},
        {2, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock,
         fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics, fileShmMap, fileShmLock,
         fileShmBarrier, fileShmUnmap, nullptr, nullptr},
        {3, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock,
         fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics, fileShmMap, fileShmLock,
         fileShmBarrier, fileShmUnmap, fileFetch, fileUnfetch},
    };
    // Version 2 picks index 1; anything below 1 falls to the first table and anything above 3 to
    // the last.
    return &methods[version < 1 ? 0 : (version > 3 ? 2 : version - 1)];
}

// Set while the layer is being built, before vfsOpen can be reached.
sqlite3_vfs* baseVfs = nullptr;

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    // SQLite allocates szOsFile bytes for a file, which registeredVfs made large enough for this
    // header plus the base layer's own file.
    watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
    int code = baseVfs->xOpen(baseVfs, name, watched->real, flags, outFlags);
    // SQLite calls xClose after a failed open if pMethods is set, so it must be null exactly when
    // the base file's is.
    file->pMethods = watched->real->pMethods ? methodsFor(watched->real->pMethods->iVersion) : nullptr;
    return code;
}

sqlite3_vfs* registeredVfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_initialize();
        baseVfs = sqlite3_vfs_find(nullptr);
        // Copying the base layer keeps its other callbacks, such as deleting files and sleeping,
        // working unchanged.
        sqlite3_vfs layer = *baseVfs;
        layer.szOsFile = int(sizeof(WatchedFile)) + baseVfs->szOsFile;
        layer.zName = kVfsName;
        layer.pNext = nullptr;
        layer.xOpen = vfsOpen;
        return layer;
    }();
    static std::once_flag registered;
    // The 0 keeps this layer from becoming the default, so connections that do not ask for it by
    // name are unaffected.
    std::call_once(registered, [] { sqlite3_vfs_register(&vfs, 0); });
    return &vfs;
}

}  // namespace

void setDiskSyncHook(std::function<void()> installed) {
    std::lock_guard lock(hookMutex());
    hook() = std::move(installed);
}

std::uint64_t diskSyncCount() { return g_syncCount.load(); }

namespace diskSyncs {

const char* vfsName() { return registeredVfs()->zName; }

void note() {
    ++g_syncCount;
    std::function<void()> call;
    {
        std::lock_guard lock(hookMutex());
        // Copied under the lock and called outside it, so a hook may itself install or remove a
        // hook without a deadlock. A hook replaced at that moment can still run once more.
        call = hook();
    }
    if (call) call();
}

}  // namespace diskSyncs
}  // namespace eng
