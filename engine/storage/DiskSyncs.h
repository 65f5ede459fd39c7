// DiskSyncs: every disk sync the stores make passes through here, so a test
// can count them, see which thread made them, or stop the process at one of
// them (to check that a kill at any sync leaves a whole "before" or "after").
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

// Called just before each disk sync of a store's files or folder, on the
// thread that syncs. Empty by default; a test installs one and removes it
// with an empty function.
void setDiskSyncHook(std::function<void()> hook);
// Disk syncs made by the stores since the process started.
std::uint64_t diskSyncCount();

namespace diskSyncs {
// The name of the SQLite file layer that reports the syncs (registered on
// first use); the stores open their files through it.
const char* vfsName();
// Reports one sync (for the syncs the store makes itself, such as its folder's).
void note();
}  // namespace diskSyncs

}  // namespace eng
