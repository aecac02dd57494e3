/*
 * Detects a changed last-write time and raises the callbacks as two separate steps.
 */
#include "debug/tools/FFileWatcherEntry.h"

#include <system_error>

#include "core/FCoreUtil.h"

namespace game {

bool FFileWatcherEntry::CheckLastWriteTime(bool initial) {
    // The recorded time is left alone while a writer holds the file, so a later pass still sees
    // the change.
    if (!initial && core::FCoreUtil::IsFileLockedForWrite(Filename)) return false;
    std::error_code error;
    FileTime time = std::filesystem::last_write_time(Filename, error);
    if (error) time = FileTime::min();
    if (time == LastWriteTime) return false;
    LastWriteTime = time;
    return true;
}

void FFileWatcherEntry::FireChangedEvent() {
    if (!OnChanged.Empty()) OnChanged.Raise();
}

}  // namespace game
