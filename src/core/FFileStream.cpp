/*
 * Wraps a C stdio handle as a seekable byte stream that turns stdio failures into exceptions.
 * Reads, writes, seeks and length queries get the handle through Open, which rejects a closed
 * stream. The handle lives from the constructor until Close, which the destructor also calls.
 */
#include "core/FFileStream.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace core {
namespace {

// Takes the reason from errno, so call it straight after the failing call, before another library
// call can overwrite it.
[[noreturn]] void RaiseFileError(const std::string& what, const std::string& filename) {
    throw std::system_error(errno, std::generic_category(), what + " " + filename);
}

}  // namespace

FFileStream::FFileStream(const std::string& filename, Mode mode) : mFilename(filename) {
    mFile = std::fopen(filename.c_str(), mode == Mode::Read ? "rbe" : "w+be");
    if (mFile == nullptr) RaiseFileError("Could not open", filename);
}

FFileStream::~FFileStream() {
    Close();
}

std::size_t FFileStream::Read(std::span<std::uint8_t> buffer) {
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), Open());
    // A short count alone may just mean the end of the file; only the error flag makes it a
    // failure. At the end, 0 is returned.
    if (count < buffer.size() && std::ferror(mFile)) RaiseFileError("Could not read", mFilename);
    return count;
}

void FFileStream::Write(std::span<const std::uint8_t> bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), Open()) != bytes.size())
        RaiseFileError("Could not write", mFilename);
}

std::int64_t FFileStream::Position() const {
    return ftello(Open());
}

void FFileStream::SetPosition(std::int64_t position) {
    if (position < 0) throw FStreamError("An attempt was made to move the position before the beginning.");
    if (fseeko(Open(), position, SEEK_SET) != 0) RaiseFileError("Could not seek in", mFilename);
}

std::int64_t FFileStream::Length() const {
    std::FILE* file = Open();
    // Pending writes count towards the length.
    std::fflush(file);
    struct stat status {};
    if (fstat(fileno(file), &status) != 0) RaiseFileError("Could not measure", mFilename);
    return status.st_size;
}

void FFileStream::Flush() {
    if (std::fflush(Open()) != 0) RaiseFileError("Could not flush", mFilename);
}

void FFileStream::Close() {
    // Makes a second Close harmless, including the destructor's after an explicit one.
    if (mFile == nullptr) return;
    std::fclose(mFile);
    mFile = nullptr;
}

std::FILE* FFileStream::Open() const {
    if (mFile == nullptr) throw FStreamError("Cannot access a closed file.");
    return mFile;
}

}  // namespace core
