#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <span>

namespace text {

/// The kerning table of a dynamic font: amounts by character pair, the pair packed as (first << 16) | second.
/// Stored as a count and then key and amount pairs, all little-endian 32-bit integers.
class FKerningPairs {
public:
    static std::int32_t Key(std::int32_t first, std::int32_t second) {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(first) << 16) |
                                         static_cast<std::uint32_t>(second));
    }

    std::map<std::int32_t, std::int32_t> Pairs;

    /// Replaces the table by the bytes' contents; false, leaving what was read, when the bytes end too early.
    bool Read(std::span<const std::uint8_t> bytes);
    void Write(std::ostream& stream) const;
    std::int32_t GetPair(std::int32_t key) const;
    void AddPair(std::int32_t first, std::int32_t second, std::int32_t amount);
};

}  // namespace text
