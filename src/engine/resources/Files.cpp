/*
 * Reads whole files into memory and replaces them through a temporary file. A write takes fixed
 * steps: write all bytes, fsync, close, rename over the target, sync the folder. The data is
 * synced before the rename because the new name could otherwise reach the disk ahead of the
 * content.
 */
#include "engine/resources/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

/// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : mFd(fd) {}
    // A copy would close the same number twice, and the second close could hit a file opened since
    // under that number.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return mFd; }
    bool Close() {
        if (mFd < 0) return true;
        const bool closed = ::close(mFd) == 0;
        // Cleared even when close fails, since Linux has released the descriptor by then; the
        // destructor then does nothing.
        mFd = -1;
        return closed;
    }

private:
    int mFd;
};

// A single write may take fewer bytes than offered: of 10 bytes it may take 6, and the next turn
// offers the other 4.
bool WriteFully(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The folder's entry for the new name reaches the disk too; a failure here is not worth failing the write for.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

}  // namespace

std::optional<std::string> Files::ReadAll(const std::filesystem::path& file) {
    std::error_code error;
    // Turns away folders and pipes; a pipe could block the read. An empty file gives an empty
    // string, not nullopt.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

bool Files::WriteAtomically(const std::filesystem::path& file, std::string_view data) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    // A unique name, so that two writers of one file never share a temporary file.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        Log::Error("Could not write {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    const bool written = WriteFully(fd.Get(), data) && ::fsync(fd.Get()) == 0;
    // Kept because Close may change errno. Close stands first in the test below, so the file is
    // closed before the unlink even when the write failed.
    const int writeError = errno;
    if (!fd.Close() || !written) {
        Log::Error("Could not write {}: {}", file.string(), std::strerror(written ? errno : writeError));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        Log::Error("Could not replace {}: {}", file.string(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace engine
