// FUtil: colours from hexadecimal text, packed numbers and XML.
#include <fmt/format.h>

#include "core/FXmlElementExtensions.h"
#include "engine/render/Material.h"
#include "ui2d/FUtil.h"

namespace ui2d {

namespace {
constexpr float cChannelMax = 255.0f;
constexpr std::size_t cRgbDigits = 6;
constexpr std::size_t cRgbaDigits = 8;

// Accepts both cases and gives -1 for any other character, which FromHex tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Picks one byte and scales it to 0..1: for 0xFF336699 and shift 16 the byte is 0x33, or 51, which
// gives 0.2.
float Channel(std::uint32_t value, int shift) {
    return static_cast<float>((value >> shift) & 0xFFu) / cChannelMax;
}

// Truncates rather than rounds: 0.5 becomes 127. Values above 1 end at 255.
int ChannelByte(float channel) {
    return std::clamp(static_cast<int>(channel * cChannelMax), 0, 255);
}
}  // namespace

engine::Color FUtil::ColorFromHex(std::string_view hex) {
    return FromHex(hex);
}

engine::Color FUtil::FromHex(std::string_view hex) {
    if (hex.size() != cRgbDigits && hex.size() != cRgbaDigits) return engine::Color::Black();
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t pair = 0; pair < hex.size() / 2; ++pair) {
        const int high = HexDigit(hex[pair * 2]);
        const int low = HexDigit(hex[pair * 2 + 1]);
        // Colours come from data files and label markup: a typing error shows black instead of ending the game.
        if (high < 0 || low < 0) return engine::Color::Black();
        // "80" gives 8 * 16 + 0 = 128, about 0.502.
        channels[pair] = static_cast<float>(high * 16 + low) / cChannelMax;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Alpha is dropped, so reading the text back with FromHex gives an opaque colour.
std::string FUtil::HexFromColor(engine::Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
}

// Alpha sits in the top byte, followed by red, green and blue.
engine::Color FUtil::FromDWORD(std::uint32_t value) {
    return {Channel(value, 16), Channel(value, 8), Channel(value, 0), Channel(value, 24)};
}

// The same layout, but the top byte is ignored and the result is opaque.
engine::Color FUtil::FromDWORDNA(std::uint32_t value) {
    return {Channel(value, 16), Channel(value, 8), Channel(value, 0), 1.0f};
}

engine::Color FUtil::ParseXMLColorNode(const core::FXmlElement& element) {
    using core::FXmlElementExtensions;
    // An empty "Color" falls through to the channels, while a malformed one gives FromHex's black.
    if (auto hex = FXmlElementExtensions::GetAttrib(element, "Color"); hex && !hex->empty()) return ColorFromHex(*hex);
    // "R" decides whether channels are read at all: an element with only "G" or "B" comes out
    // white.
    if (FXmlElementExtensions::GetAttrib(element, "R"))
        return {
            FXmlElementExtensions::GetAttrib(element, "R", 1.0f), FXmlElementExtensions::GetAttrib(element, "G", 1.0f),
            FXmlElementExtensions::GetAttrib(element, "B", 1.0f), FXmlElementExtensions::GetAttrib(element, "A", 1.0f)};
    return engine::Color::White();
}

void FUtil::SafeSetColor(engine::Material& material, std::string_view name, engine::Color color) {
    if (material.HasProperty(name)) material.SetColor(name, color);
}

}  // namespace ui2d
