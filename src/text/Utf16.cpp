/*
 * Converts text both ways between UTF-8 and UTF-16, one code point at a time: utf8proc reads and
 * writes the UTF-8 side, and the surrogate arithmetic is done here. Malformed input does not stop
 * either direction; it is replaced by U+FFFD and the loop goes on.
 */
#include "text/Utf16.h"

#include <utf8proc.h>

namespace text {
namespace {

constexpr char32_t cReplacement = 0xFFFD;
constexpr char32_t cFirstSupplementary = 0x10000;
constexpr char16_t cHighSurrogateFirst = 0xD800;
constexpr char16_t cLowSurrogateFirst = 0xDC00;
constexpr char16_t cSurrogateLast = 0xDFFF;
constexpr int cSurrogateBits = 10;
constexpr char32_t cSurrogateMask = 0x3FF;

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < cFirstSupplementary) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    // U+1F600 leaves 0xF600 here: the upper bits, 0x3D, give 0xD83D and the lower ten, 0x200, give
    // 0xDE00.
    const char32_t v = c - cFirstSupplementary;
    out.push_back(static_cast<char16_t>(cHighSurrogateFirst + (v >> cSurrogateBits)));
    out.push_back(static_cast<char16_t>(cLowSurrogateFirst + (v & cSurrogateMask)));
}

bool IsHigh(char16_t u) {
    return u >= cHighSurrogateFirst && u < cLowSurrogateFirst;
}
bool IsLow(char16_t u) {
    return u >= cLowSurrogateFirst && u <= cSurrogateLast;
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, as no UTF-8 sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &c);
        if (used <= 0) {
            c = static_cast<utf8proc_int32_t>(cReplacement);
            // Stepping over a single byte keeps the loop moving and lets the next valid sequence
            // be read; a cut-off E2 82 gives two U+FFFD.
            used = 1;
        }
        AppendUtf16(out, static_cast<char32_t>(c));
        bytes += used;
        left -= used;
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (IsHigh(utf16[i]) && i + 1 < utf16.size() && IsLow(utf16[i + 1])) {
            c = cFirstSupplementary + ((c - cHighSurrogateFirst) << cSurrogateBits) +
                (utf16[i + 1] - cLowSurrogateFirst);
            // The low half is used up here; seen again, it would count as a lone surrogate.
            ++i;
        } else if (IsHigh(utf16[i]) || IsLow(utf16[i])) {
            c = cReplacement;
        }
        utf8proc_uint8_t buffer[4];
        const utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace text
