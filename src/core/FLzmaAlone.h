#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

#include "core/FCoreUtil.h"

namespace core {

/// LZMA in the "alone" layout that save files use: 5 property bytes (lc 3, lp 0, pb 2 and the dictionary size), the
/// uncompressed length as a little-endian 64-bit integer, then the stream without an end marker.
class FLzmaAlone {
public:
    /// The smallest dictionary the coder accepts; the header records the size used.
    static constexpr std::uint32_t cDictionarySize = 4096;
    static constexpr std::uint32_t cNiceLength = 32;
    static constexpr std::size_t cHeaderBytes = 13;

    /// Raises std::runtime_error when the coder fails.
    static FBytes Compress(std::span<const std::uint8_t> data);
    /// Decodes a whole stored form. Raises std::runtime_error with the reason when the header is malformed, the
    /// stream is damaged or ends early, or the length it declares exceeds `maxBytes`.
    static FBytes Decompress(std::span<const std::uint8_t> stored, std::uint64_t maxBytes);
    /// The memory, in bytes, that decoding this stored form takes for its coder, whatever its header claims;
    /// raises as Decompress does for a header it would refuse.
    static std::uint64_t DecoderMemory(std::span<const std::uint8_t> stored, std::uint64_t maxBytes);

private:
    struct DecodePlan;
    static DecodePlan PlanDecode(std::span<const std::uint8_t> stored, std::uint64_t maxBytes);
};

}  // namespace core
