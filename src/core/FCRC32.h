#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace core {

/// The CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320) that names the tags of binary chunks. Each object
/// keeps one running register; the static digests start afresh on every call and may run on any thread.
class FCRC32 {
public:
    static constexpr std::uint32_t cPolynomial = 0xEDB88320u;
    static constexpr std::uint32_t cInitial = 0xFFFFFFFFu;

    static const std::array<std::uint32_t, 256> Table;

    FCRC32() = default;
    void Init() { mRegister = cInitial; }
    void UpdateByte(std::uint8_t b) { mRegister = Table[(mRegister ^ b) & 0xFFu] ^ (mRegister >> 8); }
    void Update(std::span<const std::uint8_t> data, std::size_t offset, std::size_t size);
    std::uint32_t GetDigest() const { return ~mRegister; }

    static std::uint32_t CalculateDigest(std::span<const std::uint8_t> data, std::size_t offset, std::size_t size);
    static std::uint32_t CalculateDigest(std::span<const std::uint8_t> data);
    /// Over the text's ASCII form: each character outside ASCII counts as one "?".
    static std::uint32_t CalculateDigest(std::string_view text);
    static bool VerifyDigest(std::uint32_t digest, std::span<const std::uint8_t> data, std::size_t offset,
                             std::size_t size);

private:
    std::uint32_t mRegister = cInitial;
};

}  // namespace core
