#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace core {

/// A stream could not do what was asked: it cannot seek, it was closed, or its data are malformed.
class FStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A read ran past the end of the data.
class FEndOfStreamError : public FStreamError {
public:
    FEndOfStreamError() : FStreamError("Unable to read beyond the end of the stream.") {}
};

/// A sequence of bytes that the binary reader and writer work on: a memory buffer or a file.
class FStream {
public:
    virtual ~FStream() = default;

    /// Reads up to the size of `buffer`; returns how many bytes came, 0 at the end.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    /// Writes every byte at the position, overwriting and then extending.
    virtual void Write(std::span<const std::uint8_t> bytes) = 0;

    virtual bool CanSeek() const = 0;
    virtual std::int64_t Position() const = 0;
    /// Raises FStreamError on a stream that cannot seek.
    virtual void SetPosition(std::int64_t position) = 0;
    /// Raises FStreamError on a stream that cannot seek.
    virtual std::int64_t Length() const = 0;

    virtual void Flush() {}
    /// Releases what the stream holds; later reads and writes raise FStreamError. A second call does nothing.
    virtual void Close() {}

    /// Reads exactly the size of `buffer`, or raises FEndOfStreamError.
    void ReadExactly(std::span<std::uint8_t> buffer) {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const std::size_t got = Read(buffer.subspan(done));
            if (got == 0) throw FEndOfStreamError();
            done += got;
        }
    }
    /// Bytes left after the position, or -1 when the stream cannot tell.
    std::int64_t Remaining() const { return CanSeek() ? Length() - Position() : -1; }
};

}  // namespace core
