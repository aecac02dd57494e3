#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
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

/// Reads the game's little-endian binary form: typed values, counted lists, CRC-32 tags and nested chunks. The
/// random source's saved state, the fixed-point curves, the AABB tree, the savegame container and the caches of
/// atlases and animations all come back through it.
///
/// Counts and lengths read from the data never allocate more than the data could hold: a count beyond the bytes
/// left fails as a read past the end would (FEndOfStreamError).
class FBinReader {
public:
    /// The tags of the last chunks ended successfully by any reader, oldest first; they only feed a message.
    static constexpr std::size_t cNumTagsToLog = 5;

    explicit FBinReader(std::vector<std::uint8_t> bytes);
    /// The window of `count` bytes from `index`; positions count from the window's start. A window that reaches
    /// past the bytes raises FArgumentRangeError.
    FBinReader(std::span<const std::uint8_t> bytes, std::size_t index, std::size_t count);
    /// Reads from the stream's current position; disposing the reader closes the stream.
    explicit FBinReader(std::unique_ptr<FStream> stream);
    /// Raises std::system_error when the file is missing or unreadable.
    static FBinReader CreateForFile(const std::string& filename);

    FBinReader(FBinReader&&) noexcept = default;
    FBinReader& operator=(FBinReader&&) noexcept = default;
    virtual ~FBinReader();

    std::int64_t Position() const { return mStream->Position(); }
    void SetPosition(std::int64_t position) { mStream->SetPosition(position); }
    FStream& Stream() { return *mStream; }

    std::int32_t ReadInt();
    std::uint32_t ReadUInt();
    std::int64_t ReadLong();
    std::uint64_t ReadUlong();
    std::int16_t ReadShort();
    std::uint8_t ReadByte();
    bool ReadBool();
    float ReadFloat();
    std::string ReadString();
    std::optional<std::string> ReadNullableString();
    FDateTime ReadDateTime();
    FGuid ReadGuid();
    math::Fix64 ReadFix64();
    math::FPoint2 ReadFPoint2();
    /// The components as they were written, unchecked; nothing is returned from a value cut short.
    math::FixVector3 ReadFixVector3();
    math::FixQuaternion ReadFixQuaternion();
    math::FixMatrix4x4 ReadFixMatrix4x4();

    /// None when the count is 0 or less.
    std::optional<std::vector<std::int32_t>> ReadIntArray();
    std::optional<std::vector<std::uint32_t>> ReadUIntArray();
    /// For a count of 0 or less: none when `nullForEmpty`, else an empty list.
    std::optional<std::vector<std::int32_t>> ReadIntList(bool nullForEmpty);
    std::optional<std::vector<math::Fix64>> ReadFix64List(bool nullForEmpty);
    std::optional<std::vector<math::FPoint2>> ReadFPoint2List(bool nullForEmpty);
    std::optional<std::vector<std::string>> ReadStringList(bool nullForEmpty);
    std::optional<std::vector<std::string>> ReadStringArray(bool nullForEmpty);
    /// `count` -1 reads the count from the data first; a count of 0 or less gives none and reads nothing more.
    std::optional<FBytes> ReadByteArray(int count);
    std::optional<std::set<std::int32_t>> ReadIntHashSet();

    /// Reads a tag and compares it with the CRC of `expectedTag`. A mismatch is logged and asserted unless
    /// `silent`, and moves back when `rewindOnFailure` and the stream can seek.
    bool ReadTag(std::string_view expectedTag, std::uint32_t& expectedTagCrc, bool rewindOnFailure = true,
                 bool silent = false);
    bool ReadTag(std::string_view expectedTag, bool rewindOnFailure = true, bool silent = false);
    /// A tag followed by a version: true when the tag matches and the version is at most `maxVersion`. `version`
    /// is -1 when the tag is missing or unreadable, and keeps a version that is too new.
    bool ReadTag(std::string_view expectedTag, int& version, int maxVersion);

    /// Opens the chunk `tag`; a mismatch raises FChunkException when `throwOnFailure`, else gives false.
    bool BeginChunk(std::string_view tag, bool throwOnFailure = true);
    /// Closes the innermost chunk, which must have been read exactly and carry `tag`.
    bool EndChunk(std::string_view tag, bool throwOnFailure = true);
    /// Closes the innermost chunk by moving to its end.
    bool SkipRestOfChunk(std::string_view tag, bool throwOnFailure = true);
    /// Opens and skips the whole chunk `tag`; either step raises FChunkException on failure.
    void SkipChunk(std::string_view tag);

    /// Fails as a read past the end would when fewer than `bytes` are left; a stream that cannot tell its length
    /// always passes.
    void RequireAvailable(std::uint64_t bytes) const;

    /// Closes the reader and its stream; a second call does nothing.
    void Dispose();

    static std::vector<std::string> LastNReadTags();

protected:
    virtual void Dispose(bool disposing);

private:
    template <class T>
    T ReadScalar();
    FBytes ReadBytes(std::uint64_t count);
    template <class T, class ReadItem>
    std::optional<std::vector<T>> ReadCounted(bool nullForEmpty, std::size_t minimumItemBytes, ReadItem readItem);
    template <class T, class ReadItem>
    std::vector<T> ReadItems(std::int32_t count, std::size_t minimumItemBytes, ReadItem readItem);
    bool Fail(const std::string& message, bool throwOnFailure);
    static void RememberTag(std::string_view tag);

    std::unique_ptr<FStream> mStream;
    std::vector<FChunkEntry> mChunkStack;
    bool mDisposed = false;

    static inline std::mutex sLastNReadTagsLock;
    static inline std::deque<std::string> sLastNReadTags;
};

}  // namespace core
