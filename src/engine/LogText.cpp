#include "engine/LogText.h"

#include <fmt/format.h>

namespace engine {
namespace {

/// Appends the escape of one control character, or of a C1 control or line separator given by its code point.
void AppendEscape(std::string& out, char32_t code) {
    switch (code) {
        case U'\\': out += "\\\\"; return;
        case U'\n': out += "\\n"; return;
        case U'\r': out += "\\r"; return;
        case U'\t': out += "\\t"; return;
        default:
            out += code < 0x80 ? fmt::format("\\x{:02x}", static_cast<unsigned>(code))
                               : fmt::format("\\u{:04x}", static_cast<unsigned>(code));
    }
}

/// The length of the C1 control (U+0080 to U+009F) or the line or paragraph separator (U+2028, U+2029) that
/// starts at `at` in UTF-8, with its code point; 0 when none starts there.
std::size_t WideControlAt(std::string_view text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(at) == 0xC2 && at + 1 < text.size() && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9F) {
        code = byte(at + 1);
        return 2;
    }
    if (byte(at) == 0xE2 && at + 2 < text.size() && byte(at + 1) == 0x80 &&
        (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9)) {
        code = 0x2000 + byte(at + 2) - 0x80;
        return 3;
    }
    return 0;
}

/// Escapes every control character of the text; with keepLineBreaks, a line break (LF or CRLF) and a tab stay as
/// they are, a break followed by the indent of a continued line, and backslashes stay too.
std::string Escaped(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        char32_t wide = 0;
        if (const std::size_t length = WideControlAt(text, at, wide)) {
            AppendEscape(out, wide);
            at += length - 1;
        } else if (keepLineBreaks && (c == '\n' || (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n'))) {
            if (c == '\r') ++at;
            out += "\n\t";
        } else if (keepLineBreaks && (c == '\t' || c == '\\')) {
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F || c == '\\') {
            AppendEscape(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::string LogText::Escape(std::string_view outside) {
    return Escaped(outside, false);
}

std::string LogText::FileForm(std::string_view line) {
    return Escaped(line, true);
}

}  // namespace engine
