/*
 * Converts the kerning table to and from its byte form and looks up amounts in it. Read and Write
 * use the same byte-wise integer coding, so the data does not depend on the machine's byte order.
 */
#include "text/FKerningPairs.h"

#include <ostream>

namespace text {
namespace {

constexpr std::size_t cIntBytes = 4;
constexpr int cBitsPerByte = 8;

// The caller must have checked that four bytes are there. The bytes 01 02 00 00 give 513.
std::int32_t ReadInt(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < cIntBytes; ++k) v |= static_cast<std::uint32_t>(bytes[at + k]) << (cBitsPerByte * k);
    return static_cast<std::int32_t>(v);
}

void WriteInt(std::ostream& stream, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t k = 0; k < cIntBytes; ++k) stream.put(static_cast<char>((v >> (cBitsPerByte * k)) & 0xFF));
}

}  // namespace

bool FKerningPairs::Read(std::span<const std::uint8_t> bytes) {
    Pairs.clear();
    if (bytes.size() < cIntBytes) return false;
    const std::int32_t count = ReadInt(bytes, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        // Pair 1 starts at byte 4 + 8 = 12 and needs 20 bytes in all.
        const std::size_t at = cIntBytes + 2 * cIntBytes * static_cast<std::size_t>(i);
        // A table cut short keeps the pairs before the cut.
        if (at + 2 * cIntBytes > bytes.size()) return false;
        // A key that occurs twice keeps its last amount.
        Pairs[ReadInt(bytes, at)] = ReadInt(bytes, at + cIntBytes);
    }
    return true;
}

void FKerningPairs::Write(std::ostream& stream) const {
    WriteInt(stream, static_cast<std::int32_t>(Pairs.size()));
    // The map runs in key order, so equal tables give equal bytes.
    for (const auto& [key, amount] : Pairs) {
        WriteInt(stream, key);
        WriteInt(stream, amount);
    }
}

// The key must be packed as Key does it; an unknown pair gives 0, meaning no adjustment.
std::int32_t FKerningPairs::GetPair(std::int32_t key) const {
    auto it = Pairs.find(key);
    return it == Pairs.end() ? 0 : it->second;
}

void FKerningPairs::AddPair(std::int32_t first, std::int32_t second, std::int32_t amount) {
    // A negative value would fill the other half of the packed key with sign bits: a second of -1
    // would wipe out the first.
    if (first >= 0 && second >= 0) Pairs[Key(first, second)] = amount;
}

}  // namespace text
