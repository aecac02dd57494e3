#include "engine/platform/FileAddress.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::string_view cFileScheme = "file://";
constexpr char cEscape = '%';
constexpr int cHexBase = 16;

// Compares with ASCII ranges, so the locale has no say and bytes of multi-byte characters are
// escaped.
bool KeptAsIs(unsigned char byte) {
    const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const bool digit = byte >= '0' && byte <= '9';
    return letter || digit || byte == '/' || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string FileAddress(const std::filesystem::path& file) {
    // Normalising works on the text alone: "." and ".." are folded without following links.
    const std::string path = std::filesystem::absolute(file).lexically_normal().generic_string();
    std::string address(cFileScheme);
    for (const char c : path) {
        // Unsigned, so that a byte above 127 is written as two hex digits: 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (KeptAsIs(byte))
            address.push_back(c);
        else
            address += fmt::format("%{:02X}", byte);
    }
    return address;
}

std::optional<std::filesystem::path> PathOfFileAddress(std::string_view address) {
    if (!address.starts_with(cFileScheme)) return std::nullopt;
    const std::string_view escaped = address.substr(cFileScheme.size());
    // "file://host/..." names another machine's file; only the local form, with an empty host, is taken.
    if (!escaped.starts_with('/')) return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != cEscape) {
            path.push_back(escaped[i]);
            continue;
        }
        // Both digits must lie inside the text: "%4" at the end is refused, while "%41" gives 4 *
        // 16 + 1 = 65, an "A".
        const int high = i + 2 < escaped.size() ? HexDigit(escaped[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(escaped[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        const char byte = static_cast<char>(high * cHexBase + low);
        if (byte == '\0') return std::nullopt;
        path.push_back(byte);
        i += 2;
    }
    return std::filesystem::path(path);
}

}  // namespace engine
