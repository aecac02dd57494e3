#pragma once

#include <filesystem>
#include <string>

#include "engine/Signal.h"

namespace game {

/// One file the file watcher keeps an eye on: its name as registered, the last-write time last seen and the
/// callbacks to run when that time changes. The watcher's lock guards the time; the callbacks belong to the main
/// thread.
class FFileWatcherEntry {
public:
    using FileTime = std::filesystem::file_time_type;

    explicit FFileWatcherEntry(std::string filename) : Filename(std::move(filename)) {}

    /// Records the file's present last-write time; true when it differs from the one recorded before. Outside the
    /// first check, a file that does not exist or that a writer holds counts as unchanged until the next pass.
    /// A file that may not be opened at all throws `std::system_error`.
    bool CheckLastWriteTime(bool initial);
    void FireChangedEvent();

    const std::string Filename;
    /// Until the first check, a time no file has; a file that is missing reads as the earliest time.
    FileTime LastWriteTime = FileTime::max();
    engine::Signal<> OnChanged;
    /// The check's failure has been logged once; it is not logged again every second.
    bool FailureReported = false;
};

}  // namespace game
