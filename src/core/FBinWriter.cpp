/*
 * Turns typed values into bytes and appends them to the one stream the writer owns. Numbers pass
 * through WriteScalar, while strings, lists, dates and tags are built from those smaller writes,
 * so their layout follows from the order of the calls. Chunks share a stack of start positions:
 * BeginChunk reserves a size field, and EndChunk seeks back to fill it and then returns to the
 * end. Disposal flushes and closes the stream once, whether asked for or left to the destructor.
 */
#include "core/FBinWriter.h"

#include <bit>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "core/FAssert.h"
#include "core/FCRC32.h"
#include "core/FFileStream.h"
#include "core/FMemoryStream.h"
#include "math/FPoint2.h"
#include "math/Fix64.h"
#include "math/FixMatrix4x4.h"
#include "math/FixQuaternion.h"

namespace core {
namespace {

static_assert(std::endian::native == std::endian::little, "the binary form is written by copying bytes");

// The low 62 bits hold the ticks and the top two hold the kind, so both fit in one 64-bit value.
constexpr std::uint64_t cTicksMask = (std::uint64_t(1) << 62) - 1;
constexpr int cKindShift = 62;
constexpr std::int64_t cUnixEpochTicks = 621355968000000000LL;

/// A local time, given as ticks, as the UTC instant it names in this machine's time zone.
std::int64_t LocalToUtcTicks(std::int64_t localTicks) {
    const std::int64_t unixTicks = localTicks - cUnixEpochTicks;
    std::time_t seconds = static_cast<std::time_t>(unixTicks / FDateTime::cTicksPerSecond);
    // Division truncates toward zero, so times before 1970 need rounding down: -1 tick gives 0
    // seconds, corrected to -1.
    if (unixTicks % FDateTime::cTicksPerSecond < 0) --seconds;
    std::tm fields{};
    // Splitting the local count as if it were UTC yields the wall-clock fields unshifted, which
    // mktime then reads in the machine's zone.
    if (gmtime_r(&seconds, &fields) == nullptr) return localTicks;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    fields.tm_isdst = -1;
    const std::time_t utc = std::mktime(&fields);
    if (utc == static_cast<std::time_t>(-1)) return localTicks;
    // Only the zone offset is added, so the fraction of a second survives. At two hours ahead of
    // UTC, 12:00 becomes 10:00, a shift of -7200 seconds.
    return localTicks + (static_cast<std::int64_t>(utc) - seconds) * FDateTime::cTicksPerSecond;
}

}  // namespace

FBinWriter::FBinWriter() : mStream(std::make_unique<FMemoryStream>()) {}

FBinWriter::FBinWriter(std::unique_ptr<FStream> stream) : mStream(std::move(stream)) {}

FBinWriter FBinWriter::CreateForFile(const std::string& filename) {
    const std::filesystem::path folder = std::filesystem::path(filename).parent_path();
    // A bare file name has an empty parent path and needs no folder.
    if (!folder.empty()) std::filesystem::create_directories(folder);
    return FBinWriter(std::make_unique<FFileStream>(filename, FFileStream::Mode::CreateReadWrite));
}

FBinWriter::~FBinWriter() {
    // A flush that fails here has nobody to tell; callers who care dispose explicitly.
    try {
        Dispose(true);
    } catch (const std::exception&) {
    }
}

template <class T>
void FBinWriter::WriteScalar(T value) {
    std::array<std::uint8_t, sizeof(T)> bytes;
    std::memcpy(bytes.data(), &value, sizeof(T));
    mStream->Write(bytes);
}

void FBinWriter::Write(std::int32_t value) {
    WriteScalar(value);
}
void FBinWriter::Write(std::uint32_t value) {
    WriteScalar(value);
}
void FBinWriter::Write(std::int64_t value) {
    WriteScalar(value);
}
void FBinWriter::Write(std::uint64_t value) {
    WriteScalar(value);
}
void FBinWriter::Write(std::int16_t value) {
    WriteScalar(value);
}
void FBinWriter::Write(std::uint8_t value) {
    WriteScalar(value);
}
void FBinWriter::Write(bool value) {
    WriteScalar<std::uint8_t>(value ? 1 : 0);
}
void FBinWriter::Write(float value) {
    WriteScalar(value);
}

void FBinWriter::Write(std::string_view value) {
    // The byte count as a 7-bit varint, least significant group first.
    auto length = static_cast<std::uint32_t>(value.size());
    // Each byte carries seven bits, and its high bit says that more follow. A length of 300 is
    // written as 0xAC, 0x02; an empty string is the single byte 0.
    while (length >= 0x80u) {
        WriteScalar(static_cast<std::uint8_t>(length | 0x80u));
        length >>= 7;
    }
    WriteScalar(static_cast<std::uint8_t>(length));
    mStream->Write({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

// The presence flag keeps an absent string distinct from an empty one, which has a flag of 1 and a
// length of 0.
void FBinWriter::WriteNullableString(const std::optional<std::string>& value) {
    Write(value.has_value());
    if (value) Write(std::string_view(*value));
}

void FBinWriter::Write(const FDateTime& value) {
    std::int64_t ticks = value.Ticks;
    std::uint64_t kind = 0;
    switch (value.Kind) {
        case FDateTimeKind::Unspecified: break;
        case FDateTimeKind::Utc: kind = 1; break;
        case FDateTimeKind::Local:
            kind = 2;
            // Local times are stored as UTC but keep kind 2, so a reader has to convert them back
            // to its own zone.
            ticks = LocalToUtcTicks(ticks);
            break;
    }
    Write(static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & cTicksMask) | (kind << cKindShift)));
}

void FBinWriter::Write(const FGuid& value) {
    mStream->Write(value);
}

void FBinWriter::Write(math::Fix64 value) {
    Write(value.RawValue());
}

void FBinWriter::Write(math::FPoint2 value) {
    Write(static_cast<std::int32_t>(value.x));
    Write(static_cast<std::int32_t>(value.y));
}

void FBinWriter::Write(const math::FixVector3& value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
}

// The quaternion and the matrix keep their field order beside their fields.
void FBinWriter::Write(const math::FixQuaternion& value) {
    value.BinWrite(*this);
}

void FBinWriter::Write(const math::FixMatrix4x4& value) {
    value.BinWrite(*this);
}

void FBinWriter::WriteCount(std::size_t count) {
    // Checked before anything is written, so an oversized list leaves no partial count in the
    // stream.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw FStreamError("Too many items for a 32-bit count.");
    Write(static_cast<std::int32_t>(count));
}

template <class T>
void FBinWriter::WriteItems(std::span<const T> items) {
    WriteCount(items.size());
    for (const T& item : items) Write(item);
}

void FBinWriter::Write(std::span<const std::int32_t> items) {
    WriteItems(items);
}
void FBinWriter::Write(std::span<const std::uint32_t> items) {
    WriteItems(items);
}
void FBinWriter::Write(std::span<const math::Fix64> items) {
    WriteItems(items);
}
void FBinWriter::Write(std::span<const math::FPoint2> items) {
    WriteItems(items);
}
void FBinWriter::Write(std::span<const std::string> items) {
    WriteItems(items);
}

void FBinWriter::Write(const std::optional<std::set<std::int32_t>>& set) {
    Write(set.has_value());
    if (!set) return;
    WriteCount(set->size());
    // A std::set iterates in ascending order, so equal sets give identical bytes.
    for (std::int32_t item : *set) Write(item);
}

void FBinWriter::Write(std::span<const std::uint8_t> bytes, bool writeSize) {
    if (writeSize) WriteCount(bytes.size());
    mStream->Write(bytes);
}

// The caller must keep offset and count within the span, because subspan does not check them.
void FBinWriter::WriteRawBytes(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count) {
    mStream->Write(bytes.subspan(offset, count));
}

std::uint32_t FBinWriter::WriteTag(std::string_view tag) {
    const std::uint32_t crc = FCRC32::CalculateDigest(tag);
    Write(crc);
    return crc;
}

std::uint32_t FBinWriter::WriteTag(std::string_view tag, std::int32_t version) {
    const std::uint32_t crc = WriteTag(tag);
    Write(version);
    return crc;
}

void FBinWriter::BeginChunk(std::string_view tag) {
    // Taken before the tag is written, so the size patched in later includes the header.
    const std::int64_t start = Position();
    const std::uint32_t crc = WriteTag(tag);
    // Holds the place of the size and must stay four bytes wide, as EndChunk overwrites exactly
    // that many.
    Write(std::uint32_t{0});
    mChunkStack.push_back({start, crc});
}

bool FBinWriter::EndChunk(std::string_view /*tag*/) {
    if (mChunkStack.empty()) {
        FAssert::Fail("Trying to end a chunk, but none is currently active");
        return false;
    }
    const FChunkEntry entry = mChunkStack.back();
    // Popped before the check, so a mismatch also removes the entry and the enclosing chunk
    // becomes the innermost.
    mChunkStack.pop_back();
    const std::int64_t end = Position();

    SetPosition(entry.ChunkPosition);
    std::array<std::uint8_t, sizeof(std::uint32_t)> stored{};
    // Reading the four tag bytes also leaves the position on the size field, where the write below
    // must land. A chunk begun at 100 and ended at 120 gets size 20, of which 12 are content.
    mStream->ReadExactly(stored);
    std::uint32_t storedTag = 0;
    std::memcpy(&storedTag, stored.data(), sizeof(storedTag));
    if (storedTag != entry.TagCrc) {
        FAssert::Fail("Mismatched chunk begin/end!");
        SetPosition(end);
        return false;
    }
    // The size sits right after the tag; only its low 32 bits are kept.
    Write(static_cast<std::uint32_t>(end - entry.ChunkPosition));
    SetPosition(end);
    return true;
}

std::optional<FBytes> FBinWriter::GetBytes() const {
    std::int64_t length = 0;
    const FBytes* buffer = GetRawBytes(length);
    if (buffer == nullptr) return std::nullopt;
    return *buffer;
}

// The pointer refers to the stream's own buffer, not a copy, so later writes can change what it
// shows.
const FBytes* FBinWriter::GetRawBytes(std::int64_t& length) const {
    const auto* memory = dynamic_cast<const FMemoryStream*>(mStream.get());
    if (memory == nullptr) {
        FCoreUtil::Error("tried to get bytes from non memory stream!");
        length = 0;
        return nullptr;
    }
    length = memory->Length();
    return &memory->Buffer();
}

void FBinWriter::Dispose() {
    Dispose(true);
}

void FBinWriter::Dispose(bool /*disposing*/) {
    if (mDisposed) return;
    // Set before flushing, so if the flush throws, the destructor does not try again.
    mDisposed = true;
    // A moved-from writer has no stream left to close.
    if (!mStream) return;
    mStream->Flush();
    mStream->Close();
}

}  // namespace core
