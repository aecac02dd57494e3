#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/FStream.h"

namespace core {

/// A stream over a file on disk. Other openers may read and write the file at the same time.
class FFileStream final : public FStream {
public:
    enum class Mode {
        Read,             ///< an existing file, for reading
        CreateReadWrite,  ///< created or truncated, for reading and writing
    };

    /// Raises std::system_error when the file cannot be opened.
    FFileStream(const std::string& filename, Mode mode);
    ~FFileStream() override;
    FFileStream(const FFileStream&) = delete;
    FFileStream& operator=(const FFileStream&) = delete;

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(std::span<const std::uint8_t> bytes) override;
    bool CanSeek() const override { return true; }
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::int64_t Length() const override;
    void Flush() override;
    void Close() override;

    const std::string& Filename() const { return mFilename; }

private:
    std::FILE* Open() const;

    std::string mFilename;
    std::FILE* mFile = nullptr;
};

}  // namespace core
