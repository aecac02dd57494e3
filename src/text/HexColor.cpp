/*
 * Turns pairs of hexadecimal digits into colour channels from 0 to 1, giving black for a wrong
 * length or a bad digit.
 */
#include "text/HexColor.h"

namespace text {
namespace {

constexpr std::size_t cRgbDigits = 6;
constexpr std::size_t cRgbaDigits = 8;
constexpr float cChannelMax = 255.0f;
constexpr int cHexBase = 16;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

engine::Color HexColor::Parse(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != cRgbDigits && hex.size() != cRgbaDigits) return engine::Color::Black();
    // Six digits fill only three channels, so alpha keeps its 1 and the colour is opaque.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
        const int high = HexDigit(hex[2 * k]);
        const int low = HexDigit(hex[2 * k + 1]);
        if (high < 0 || low < 0) return engine::Color::Black();
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[k] = static_cast<float>(high * cHexBase + low) / cChannelMax;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace text
