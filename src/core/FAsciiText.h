#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

/// The ASCII form of a UTF-8 text, as tag names and save-file keys are mixed: each character outside ASCII becomes
/// one "?".
class FAsciiText {
public:
    static constexpr char cReplacement = '?';

    static std::string From(std::string_view utf8) {
        std::string ascii;
        ascii.reserve(utf8.size());
        for (char c : utf8) {
            const auto byte = static_cast<std::uint8_t>(c);
            if (byte < 0x80u) {
                ascii += c;
            } else if (!IsContinuation(byte)) {
                ascii += cReplacement;
            }
        }
        return ascii;
    }

private:
    static bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0u) == 0x80u; }
};

}  // namespace core
