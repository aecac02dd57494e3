#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A decoded picture: RGBA bytes, rows from the bottom up, as textures hold them.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// PNG and JPEG in memory. Failures give nothing and say why in `error`.
class ImageCodec {
public:
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error);
    static std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes, std::string* error);
    static std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error);

    /// Encodes RGBA rows given from the bottom up.
    static std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);
    /// JPEG has no alpha: it is dropped. Quality runs from 1 to 100.
    static std::vector<std::uint8_t> EncodeJpeg(int width, int height, std::span<const std::uint8_t> rgba, int quality);

    static bool LooksLikePng(std::span<const std::uint8_t> bytes);
    static bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
