#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FChunkEntry.h"
#include "core/FCoreUtil.h"
#include "core/FDateTime.h"
#include "core/FStream.h"
#include "math/FPoint2.h"
#include "math/Fix64.h"
#include "math/FixVector3.h"

namespace math {
struct FixMatrix4x4;
struct FixQuaternion;
}  // namespace math

namespace core {

/// Writes the game's little-endian binary form that FBinReader reads back: typed values, counted lists, CRC-32
/// tags and nested chunks whose size is patched in when they close.
class FBinWriter {
public:
    /// Into a new, growing memory buffer.
    FBinWriter();
    /// Into the stream at its position; chunks need a stream that can seek and be read back. Disposing the writer
    /// closes the stream.
    explicit FBinWriter(std::unique_ptr<FStream> stream);
    /// Creates the file's folder when needed and the file anew. Raises std::system_error when that fails.
    static FBinWriter CreateForFile(const std::string& filename);

    FBinWriter(FBinWriter&&) noexcept = default;
    FBinWriter& operator=(FBinWriter&&) noexcept = default;
    virtual ~FBinWriter();

    std::int64_t Position() const { return mStream->Position(); }
    /// Writing after moving the position overwrites.
    void SetPosition(std::int64_t position) { mStream->SetPosition(position); }
    FStream& Stream() { return *mStream; }

    void Write(std::int32_t value);
    void Write(std::uint32_t value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    void Write(std::int16_t value);
    void Write(std::uint8_t value);
    void Write(bool value);
    void Write(float value);
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    /// A null text is written as "" (and a literal never falls to the bool form).
    void Write(const char* value) { Write(std::string_view(value != nullptr ? value : "")); }
    void WriteNullableString(const std::optional<std::string>& value);
    void Write(const FDateTime& value);
    void Write(const FGuid& value);
    void Write(math::Fix64 value);
    void Write(math::FPoint2 value);
    /// The components in order as raw fixed-point values, with no tag or count.
    void Write(const math::FixVector3& value);
    /// x, y, z, w as raw fixed-point values.
    void Write(const math::FixQuaternion& value);
    /// The sixteen entries row by row (m00, m01, ... m33) as raw fixed-point values.
    void Write(const math::FixMatrix4x4& value);

    /// Arrays and lists alike: the count, then the items; an absent list is written as an empty one.
    void Write(std::span<const std::int32_t> items);
    void Write(std::span<const std::uint32_t> items);
    void Write(std::span<const math::Fix64> items);
    void Write(std::span<const math::FPoint2> items);
    void Write(std::span<const std::string> items);
    /// A presence flag, then the count and the items when present.
    void Write(const std::optional<std::set<std::int32_t>>& set);
    void Write(const std::set<std::int32_t>& set) { Write(std::optional<std::set<std::int32_t>>(set)); }
    /// The count first when `writeSize`, then the bytes.
    void Write(std::span<const std::uint8_t> bytes, bool writeSize);
    void WriteRawBytes(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count);

    /// Writes the CRC of the tag's name and returns it.
    std::uint32_t WriteTag(std::string_view tag);
    std::uint32_t WriteTag(std::string_view tag, std::int32_t version);

    void BeginChunk(std::string_view tag);
    /// Closes the innermost chunk and patches its size, which counts its 8 header bytes. The tag stored at the
    /// chunk's start, not the argument, is checked against the one it was opened with.
    bool EndChunk(std::string_view tag);

    /// A copy of every byte of a memory buffer; for other streams an error and none.
    std::optional<FBytes> GetBytes() const;
    /// The memory buffer itself and in `length` its data length; for other streams an error, null and 0.
    const FBytes* GetRawBytes(std::int64_t& length) const;

    /// A count as an int32; more items than that holds raises FStreamError.
    void WriteCount(std::size_t count);

    /// Closes the writer and its stream; a second call does nothing.
    void Dispose();

protected:
    virtual void Dispose(bool disposing);

private:
    template <class T>
    void WriteScalar(T value);
    template <class T>
    void WriteItems(std::span<const T> items);

    std::unique_ptr<FStream> mStream;
    std::vector<FChunkEntry> mChunkStack;
    bool mDisposed = false;
};

}  // namespace core
