#include "core/FCRC32.h"

#include "core/FAsciiText.h"

namespace core {
namespace {

constexpr std::array<std::uint32_t, 256> BuildTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) value = (value & 1u) != 0 ? (value >> 1) ^ FCRC32::cPolynomial : value >> 1;
        table[i] = value;
    }
    return table;
}

}  // namespace

const std::array<std::uint32_t, 256> FCRC32::Table = BuildTable();

void FCRC32::Update(std::span<const std::uint8_t> data, std::size_t offset, std::size_t size) {
    for (std::uint8_t byte : data.subspan(offset, size)) UpdateByte(byte);
}

std::uint32_t FCRC32::CalculateDigest(std::span<const std::uint8_t> data, std::size_t offset, std::size_t size) {
    FCRC32 crc;
    crc.Update(data, offset, size);
    return crc.GetDigest();
}

std::uint32_t FCRC32::CalculateDigest(std::span<const std::uint8_t> data) {
    return CalculateDigest(data, 0, data.size());
}

std::uint32_t FCRC32::CalculateDigest(std::string_view text) {
    FCRC32 crc;
    for (char c : FAsciiText::From(text)) crc.UpdateByte(static_cast<std::uint8_t>(c));
    return crc.GetDigest();
}

bool FCRC32::VerifyDigest(std::uint32_t digest, std::span<const std::uint8_t> data, std::size_t offset,
                          std::size_t size) {
    return digest == CalculateDigest(data, offset, size);
}

}  // namespace core
