#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/FStream.h"

namespace core {

/// A stream over bytes held in memory: a growing buffer to write into, or a copy of bytes to read.
class FMemoryStream final : public FStream {
public:
    FMemoryStream() = default;
    explicit FMemoryStream(std::vector<std::uint8_t> bytes) : mBuffer(std::move(bytes)) {}

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(std::span<const std::uint8_t> bytes) override;
    bool CanSeek() const override { return true; }
    std::int64_t Position() const override { return mPosition; }
    void SetPosition(std::int64_t position) override;
    std::int64_t Length() const override { return static_cast<std::int64_t>(mBuffer.size()); }
    void Close() override { mClosed = true; }

    /// Every byte of the buffer, whatever the position.
    const std::vector<std::uint8_t>& Buffer() const { return mBuffer; }
    std::vector<std::uint8_t> ToArray() const { return mBuffer; }

private:
    void RequireOpen() const;

    std::vector<std::uint8_t> mBuffer;
    std::int64_t mPosition = 0;
    bool mClosed = false;
};

}  // namespace core
