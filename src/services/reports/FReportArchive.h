#pragma once

#include <ctime>
#include <string>

struct zip;

namespace game {

/// The zip archive that goes with a bug or crash report: every file is stored uncompressed under its own name,
/// without folders, so that the mail's reader can open it anywhere. Files are read when added, so that a log
/// still open for writing goes in as it stands then.
class FReportArchive {
public:
    /// Creates (or replaces) the archive; a failure is logged and leaves the archive closed.
    explicit FReportArchive(std::string path);
    /// Finishes the archive when Close was not called.
    ~FReportArchive();
    FReportArchive(const FReportArchive&) = delete;
    FReportArchive& operator=(const FReportArchive&) = delete;

    bool IsOpen() const { return mArchive != nullptr; }
    /// Adds the file when it exists, dated `stamp`; a file that does not exist is skipped without a word, a file
    /// that cannot be read or added is logged. True when the entry went in.
    bool AddFile(const std::string& file, std::time_t stamp);
    /// Adds the file dated with its own modification time.
    bool AddFileWithItsTime(const std::string& file);
    /// Writes the archive to disk; false (and logged) when that failed, and then no archive file is left.
    bool Close();

    const std::string& Path() const { return mPath; }
    int EntryCount() const { return mEntries; }

private:
    std::string mPath;
    zip* mArchive = nullptr;
    int mEntries = 0;
};

}  // namespace game
