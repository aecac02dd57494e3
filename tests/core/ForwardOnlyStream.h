#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/FMemoryStream.h"
#include "core/FStream.h"

/// A stream that reads bytes in order and cannot seek or tell its length, as a pipe or a network stream would.
class ForwardOnlyStream final : public core::FStream {
public:
    explicit ForwardOnlyStream(std::vector<std::uint8_t> bytes) : mInner(std::move(bytes)) {}

    std::size_t Read(std::span<std::uint8_t> buffer) override { return mInner.Read(buffer); }
    void Write(std::span<const std::uint8_t> bytes) override { mInner.Write(bytes); }
    bool CanSeek() const override { return false; }
    std::int64_t Position() const override { throw core::FStreamError("cannot seek"); }
    void SetPosition(std::int64_t) override { throw core::FStreamError("cannot seek"); }
    std::int64_t Length() const override { throw core::FStreamError("cannot seek"); }
    void Close() override { closed = true; }

    /// Where the inner buffer stands, for checks that the stream itself cannot answer.
    std::int64_t Consumed() const { return mInner.Position(); }

    bool closed = false;

private:
    core::FMemoryStream mInner;
};
