/*
 * Reads and writes share one position, which may lie beyond the end; once closed, all three
 * operations here throw.
 */
#include "core/FMemoryStream.h"

#include <algorithm>
#include <cstring>

namespace core {

std::size_t FMemoryStream::Read(std::span<std::uint8_t> buffer) {
    RequireOpen();
    // Covers a position beyond the end, where the subtraction below would turn negative.
    if (mPosition >= Length()) return 0;
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(Length() - mPosition, buffer.size()));
    std::memcpy(buffer.data(), mBuffer.data() + mPosition, count);
    mPosition += static_cast<std::int64_t>(count);
    return count;
}

void FMemoryStream::Write(std::span<const std::uint8_t> bytes) {
    RequireOpen();
    // Returns before the resize, so an empty write beyond the end does not lengthen the buffer.
    if (bytes.empty()) return;
    const auto end = static_cast<std::size_t>(mPosition) + bytes.size();
    // Fills any gap with zeros: 2 bytes written at position 5 of an empty stream give length 7.
    if (end > mBuffer.size()) mBuffer.resize(end);
    std::memcpy(mBuffer.data() + mPosition, bytes.data(), bytes.size());
    mPosition = static_cast<std::int64_t>(end);
}

void FMemoryStream::SetPosition(std::int64_t position) {
    RequireOpen();
    if (position < 0) throw FStreamError("An attempt was made to move the position before the beginning.");
    mPosition = position;
}

void FMemoryStream::RequireOpen() const {
    if (mClosed) throw FStreamError("Cannot access a closed stream.");
}

}  // namespace core
