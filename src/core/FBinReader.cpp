/*
 * Reads values, counted lists and tagged chunks from a little-endian binary stream that the reader
 * owns. Fixed-size values are copied straight from their bytes, while strings and lists first
 * check their stored length against what the stream has left. BeginChunk pushes a chunk's end
 * position and tag checksum on a stack, and EndChunk or SkipRestOfChunk pops it, so nested chunks
 * must be closed innermost first. The names of recently ended chunks are shared by all readers
 * under a lock and serve error messages.
 */
#include "core/FBinReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ctime>

#include "core/FArgumentError.h"
#include "core/FAssert.h"
#include "core/FCRC32.h"
#include "core/FChunkException.h"
#include "core/FFileStream.h"
#include "core/FMemoryStream.h"
#include "math/FPoint2.h"
#include "math/Fix64.h"
#include "math/FixMatrix4x4.h"
#include "math/FixQuaternion.h"

namespace core {
namespace {

static_assert(std::endian::native == std::endian::little, "the binary form is read by reinterpreting bytes");

// Five groups of 7 bits give 35 bits, enough for a 32-bit length; four would stop at 28.
constexpr int cMaxVarintBytes = 5;
// A stored date-time keeps its ticks in the low 62 bits and its kind in the two bits above them.
constexpr std::uint64_t cTicksMask = (std::uint64_t(1) << 62) - 1;
constexpr int cKindShift = 62;
constexpr std::int64_t cUnixEpochTicks = 621355968000000000LL;
/// Reading from a stream that cannot tell its length goes in blocks, so that a large count read from damaged
/// data fails at the real end instead of allocating first.
constexpr std::size_t cBlockBytes = 64 * 1024;
// Caps only the space reserved ahead; a longer list still grows as its items really arrive.
constexpr std::size_t cUnknownLengthReserve = 1024;

/// A UTC instant, given as ticks, seen in the local time zone.
std::int64_t UtcToLocalTicks(std::int64_t utcTicks) {
    // Whole seconds are enough to look up the zone offset in force at that instant. The offset is
    // then added to the original ticks, so the fraction of a second survives: 12:00:00.5 UTC at an
    // offset of 3600 seconds becomes 13:00:00.5.
    const auto seconds = static_cast<std::time_t>((utcTicks - cUnixEpochTicks) / FDateTime::cTicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return utcTicks;
    return utcTicks + static_cast<std::int64_t>(local.tm_gmtoff) * FDateTime::cTicksPerSecond;
}

/// A copy of the `count` bytes from `index`; a window reaching past the bytes is the caller's error.
FBytes CopyWindow(std::span<const std::uint8_t> bytes, std::size_t index, std::size_t count) {
    // Compares by subtraction because index + count could wrap round. With 10 bytes and index 4, a
    // count of 6 passes and 7 throws; index 10 with count 0 is an empty window.
    if (index > bytes.size() || count > bytes.size() - index)
        throw FArgumentRangeError("the window must lie inside the bytes.", "count");
    const std::span<const std::uint8_t> window = bytes.subspan(index, count);
    return FBytes(window.begin(), window.end());
}

}  // namespace

FBinReader::FBinReader(std::vector<std::uint8_t> bytes) : mStream(std::make_unique<FMemoryStream>(std::move(bytes))) {}

// The window is copied, so the caller's bytes need not outlive the reader.
FBinReader::FBinReader(std::span<const std::uint8_t> bytes, std::size_t index, std::size_t count)
    : FBinReader(CopyWindow(bytes, index, count)) {}

// Takes over the stream, which must not be null: the read methods use it without a check.
FBinReader::FBinReader(std::unique_ptr<FStream> stream) : mStream(std::move(stream)) {}

FBinReader FBinReader::CreateForFile(const std::string& filename) {
    return FBinReader(std::make_unique<FFileStream>(filename, FFileStream::Mode::Read));
}

FBinReader::~FBinReader() {
    Dispose(true);
}

template <class T>
T FBinReader::ReadScalar() {
    // Copying through a byte array avoids alignment and aliasing trouble. The bytes 2A 01 00 00
    // read as a 32-bit integer give 298.
    std::array<std::uint8_t, sizeof(T)> bytes;
    mStream->ReadExactly(bytes);
    T value;
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
}

std::int32_t FBinReader::ReadInt() {
    return ReadScalar<std::int32_t>();
}
std::uint32_t FBinReader::ReadUInt() {
    return ReadScalar<std::uint32_t>();
}
std::int64_t FBinReader::ReadLong() {
    return ReadScalar<std::int64_t>();
}
std::uint64_t FBinReader::ReadUlong() {
    return ReadScalar<std::uint64_t>();
}
std::int16_t FBinReader::ReadShort() {
    return ReadScalar<std::int16_t>();
}
std::uint8_t FBinReader::ReadByte() {
    return ReadScalar<std::uint8_t>();
}
bool FBinReader::ReadBool() {
    return ReadByte() != 0;
}
float FBinReader::ReadFloat() {
    return ReadScalar<float>();
}

std::string FBinReader::ReadString() {
    // The length comes in groups of 7 bits, lowest first, and a set high bit means another byte
    // follows. AC 02 gives 44 + (2 << 7) = 300.
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        // Stops before a sixth byte is read, so damaged data cannot keep the loop going or shift
        // past the width of the length.
        if (i == cMaxVarintBytes) throw FStreamError("Too many bytes in what should have been a 7-bit encoded length.");
        const std::uint8_t byte = ReadByte();
        length |= static_cast<std::uint32_t>(byte & 0x7Fu) << (7 * i);
        if ((byte & 0x80u) == 0) break;
    }
    if (length > static_cast<std::uint32_t>(INT32_MAX)) throw FStreamError("Invalid string length in the data.");
    const FBytes bytes = ReadBytes(length);
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> FBinReader::ReadNullableString() {
    // The leading flag keeps an absent string apart from an empty one, which is stored as a true
    // flag and a zero length.
    if (!ReadBool()) return std::nullopt;
    return ReadString();
}

FDateTime FBinReader::ReadDateTime() {
    const auto data = static_cast<std::uint64_t>(ReadLong());
    const auto ticks = static_cast<std::int64_t>(data & cTicksMask);
    // 62 bits can hold more than the valid tick range, so damaged data is caught here, before a
    // date is built from it.
    if (!FDateTime::ValidTicks(ticks)) throw FStreamError("Invalid date-time ticks in the data.");
    switch (data >> cKindShift) {
        case 0: return {ticks, FDateTimeKind::Unspecified};
        case 1: return {ticks, FDateTimeKind::Utc};
        // Kind values 2 and 3 both mean local time.
        default: {
            // Stored as the UTC instant; read back in this machine's time zone.
            const std::int64_t local = UtcToLocalTicks(ticks);
            // Near either end of the range the zone offset can push the ticks outside it; the UTC
            // ticks are then kept, still marked Local.
            return {FDateTime::ValidTicks(local) ? local : ticks, FDateTimeKind::Local};
        }
    }
}

FGuid FBinReader::ReadGuid() {
    FGuid guid;
    mStream->ReadExactly(guid);
    return guid;
}

math::Fix64 FBinReader::ReadFix64() {
    return math::Fix64::FromRaw(ReadLong());
}

math::FPoint2 FBinReader::ReadFPoint2() {
    // Stored as x, then y: the eight bytes that ReadFPoint2List counts on for each item.
    const int x = ReadInt();
    const int y = ReadInt();
    return {x, y};
}

math::FixVector3 FBinReader::ReadFixVector3() {
    const math::Fix64 x = ReadFix64();
    const math::Fix64 y = ReadFix64();
    const math::Fix64 z = ReadFix64();
    return {x, y, z};
}

// Both read into a value of their own first, so a value cut short leaves nothing behind.
math::FixQuaternion FBinReader::ReadFixQuaternion() {
    math::FixQuaternion value;
    value.BinRead(*this);
    return value;
}

math::FixMatrix4x4 FBinReader::ReadFixMatrix4x4() {
    math::FixMatrix4x4 value;
    value.BinRead(*this);
    return value;
}

void FBinReader::RequireAvailable(std::uint64_t bytes) const {
    // A negative remainder means the stream cannot tell its length. The check then passes, and a
    // shortage shows up only while reading.
    const std::int64_t remaining = mStream->Remaining();
    if (remaining >= 0 && bytes > static_cast<std::uint64_t>(remaining)) throw FEndOfStreamError();
}

FBytes FBinReader::ReadBytes(std::uint64_t count) {
    RequireAvailable(count);
    FBytes bytes;
    if (mStream->Remaining() >= 0) {
        bytes.resize(count);
        mStream->ReadExactly(bytes);
        return bytes;
    }
    // Each round adds one block and fills just the new part: 150000 bytes arrive as 65536, 65536
    // and 18928.
    while (bytes.size() < count) {
        const std::size_t before = bytes.size();
        bytes.resize(before + std::min<std::uint64_t>(cBlockBytes, count - before));
        mStream->ReadExactly(std::span<std::uint8_t>(bytes).subspan(before));
    }
    return bytes;
}

template <class T, class ReadItem>
std::vector<T> FBinReader::ReadItems(std::int32_t count, std::size_t minimumItemBytes, ReadItem readItem) {
    std::vector<T> items;
    if (count <= 0) return items;
    // Rejects an impossible count before any memory is reserved: a million 4-byte integers need
    // 4000000 bytes left in the stream. The product is taken in 64 bits, so it does not overflow
    // for the small item sizes used here.
    RequireAvailable(static_cast<std::uint64_t>(count) * minimumItemBytes);
    const bool lengthKnown = mStream->Remaining() >= 0;
    items.reserve(lengthKnown ? static_cast<std::size_t>(count)
                              : std::min<std::size_t>(static_cast<std::size_t>(count), cUnknownLengthReserve));
    for (std::int32_t i = 0; i < count; ++i) items.push_back(readItem());
    return items;
}

template <class T, class ReadItem>
std::optional<std::vector<T>> FBinReader::ReadCounted(bool nullForEmpty, std::size_t minimumItemBytes,
                                                      ReadItem readItem) {
    // The count is consumed in either case. Zero and negative counts are treated alike: no list
    // when nullForEmpty is set, an empty list otherwise.
    const std::int32_t count = ReadInt();
    if (count <= 0 && nullForEmpty) return std::nullopt;
    return ReadItems<T>(count, minimumItemBytes, readItem);
}

std::optional<std::vector<std::int32_t>> FBinReader::ReadIntArray() {
    return ReadIntList(true);
}

std::optional<std::vector<std::uint32_t>> FBinReader::ReadUIntArray() {
    return ReadCounted<std::uint32_t>(true, sizeof(std::uint32_t), [this] { return ReadUInt(); });
}

std::optional<std::vector<std::int32_t>> FBinReader::ReadIntList(bool nullForEmpty) {
    return ReadCounted<std::int32_t>(nullForEmpty, sizeof(std::int32_t), [this] { return ReadInt(); });
}

std::optional<std::vector<math::Fix64>> FBinReader::ReadFix64List(bool nullForEmpty) {
    return ReadCounted<math::Fix64>(nullForEmpty, sizeof(std::int64_t), [this] { return ReadFix64(); });
}

std::optional<std::vector<math::FPoint2>> FBinReader::ReadFPoint2List(bool nullForEmpty) {
    return ReadCounted<math::FPoint2>(nullForEmpty, 2 * sizeof(std::int32_t), [this] { return ReadFPoint2(); });
}

std::optional<std::vector<std::string>> FBinReader::ReadStringList(bool nullForEmpty) {
    // Each string takes at least its one-byte length.
    return ReadCounted<std::string>(nullForEmpty, 1, [this] { return ReadString(); });
}

std::optional<std::vector<std::string>> FBinReader::ReadStringArray(bool nullForEmpty) {
    return ReadStringList(nullForEmpty);
}

std::optional<FBytes> FBinReader::ReadByteArray(int count) {
    // A count of -1 means the data holds the count itself; with any other value the bytes start at
    // once. A count of zero or less, passed or stored, yields no array.
    if (count == -1) count = ReadInt();
    if (count <= 0) return std::nullopt;
    return ReadBytes(static_cast<std::uint64_t>(count));
}

std::optional<std::set<std::int32_t>> FBinReader::ReadIntHashSet() {
    // Here a flag tells an absent set from an empty one, whereas ReadIntArray returns none for
    // both. Repeated numbers in the data collapse into one.
    if (!ReadBool()) return std::nullopt;
    const std::int32_t count = ReadInt();
    const std::vector<std::int32_t> items =
        ReadItems<std::int32_t>(count, sizeof(std::int32_t), [this] { return ReadInt(); });
    return std::set<std::int32_t>(items.begin(), items.end());
}

bool FBinReader::ReadTag(std::string_view expectedTag, std::uint32_t& expectedTagCrc, bool rewindOnFailure,
                         bool silent) {
    const bool canSeek = mStream->CanSeek();
    const std::int64_t start = canSeek ? Position() : 0;
    // The data holds a tag as the 4-byte checksum of its text. The checksum is handed out even
    // when the tag does not match.
    expectedTagCrc = FCRC32::CalculateDigest(expectedTag);
    if (ReadUInt() == expectedTagCrc) return true;
    if (!silent) {
        const std::string message = "Did not find expected tag: " + std::string(expectedTag);
        FCoreUtil::Error(message);
        FAssert::Fail(message);
    }
    // Going back lets the caller try another tag at the same place. A stream that cannot seek
    // stays four bytes further on, whatever rewindOnFailure says.
    if (rewindOnFailure && canSeek) SetPosition(start);
    return false;
}

bool FBinReader::ReadTag(std::string_view expectedTag, bool rewindOnFailure, bool silent) {
    std::uint32_t crc = 0;
    return ReadTag(expectedTag, crc, rewindOnFailure, silent);
}

bool FBinReader::ReadTag(std::string_view expectedTag, int& version, int maxVersion) {
    try {
        if (!ReadTag(expectedTag, true, false)) {
            // A version of -1 tells a missing tag or a failed read apart from a version that is
            // too new. With maxVersion 3 and a stored 5, the result is false but version stays 5,
            // and the reader stands after the version.
            version = -1;
            return false;
        }
        version = ReadInt();
    } catch (const std::exception&) {
        version = -1;
        return false;
    }
    if (version <= maxVersion) return true;
    FCoreUtil::Error("Version for tag {}: {}, expected max: {}", expectedTag, version, maxVersion);
    return false;
}

bool FBinReader::BeginChunk(std::string_view tag, bool throwOnFailure) {
    // Taken before the tag, because the stored size counts from there and so includes the tag and
    // the size field. A chunk at 100 with 12 bytes of content stores 20 and ends at 120.
    const std::int64_t start = Position();
    std::uint32_t crc = 0;
    if (!ReadTag(tag, crc, true, false)) {
        if (throwOnFailure) throw FChunkException();
        // Nothing was pushed, so a caller that gets false must not end this chunk.
        return false;
    }
    const std::uint32_t size = ReadUInt();
    mChunkStack.push_back({start + static_cast<std::int64_t>(size), crc});
    return true;
}

bool FBinReader::EndChunk(std::string_view tag, bool throwOnFailure) {
    if (mChunkStack.empty()) return Fail("Trying to end a chunk, but none is currently active", throwOnFailure);
    const FChunkEntry entry = mChunkStack.back();
    // Popped before the checks, so even after a failure the enclosing chunk is on top again.
    mChunkStack.pop_back();
    // Reading too little and reading too much both fail, and the position stays where it is. This
    // comes before the tag check, so when both are wrong the amount is what gets reported.
    if (Position() != entry.ChunkPosition) {
        std::string message =
            "Did not read the correct amount for the chunk: " + std::string(tag) + " last n tags (old->recent):";
        for (const std::string& name : LastNReadTags()) message += name + ", ";
        return Fail(message, throwOnFailure);
    }
    if (FCRC32::CalculateDigest(tag) != entry.TagCrc)
        return Fail("Trying to end chunk with the wrong tag: " + std::string(tag), throwOnFailure);
    // Only chunks ended without an error are remembered; those left through SkipRestOfChunk are
    // not.
    RememberTag(tag);
    return true;
}

bool FBinReader::SkipRestOfChunk(std::string_view tag, bool throwOnFailure) {
    if (mChunkStack.empty()) return Fail("Trying to end a chunk, but none is currently active", throwOnFailure);
    const FChunkEntry entry = mChunkStack.back();
    mChunkStack.pop_back();
    // Checked before moving, so a wrong tag leaves the position untouched.
    if (FCRC32::CalculateDigest(tag) != entry.TagCrc)
        return Fail("Trying to end chunk with the wrong tag: " + std::string(tag), throwOnFailure);
    SetPosition(entry.ChunkPosition);
    return true;
}

void FBinReader::SkipChunk(std::string_view tag) {
    // Both results can be ignored because a failure throws.
    BeginChunk(tag, true);
    SkipRestOfChunk(tag, true);
}

bool FBinReader::Fail(const std::string& message, bool throwOnFailure) {
    // Reports first, since the exception carries no message; FAssert::Fail returns, so the throw
    // or the false result still follows.
    FAssert::Fail(message);
    if (throwOnFailure) throw FChunkException();
    return false;
}

void FBinReader::RememberTag(std::string_view tag) {
    std::lock_guard lock(sLastNReadTagsLock);
    sLastNReadTags.emplace_back(tag);
    if (sLastNReadTags.size() > cNumTagsToLog) sLastNReadTags.pop_front();
}

std::vector<std::string> FBinReader::LastNReadTags() {
    // Returns a copy made under the lock, so the caller can walk it while other readers add tags.
    std::lock_guard lock(sLastNReadTagsLock);
    return {sLastNReadTags.begin(), sLastNReadTags.end()};
}

void FBinReader::Dispose() {
    Dispose(true);
}

void FBinReader::Dispose(bool /*disposing*/) {
    if (mDisposed) return;
    // Set before closing, so the destructor does nothing more after an explicit Dispose.
    mDisposed = true;
    if (mStream) mStream->Close();
}

}  // namespace core
