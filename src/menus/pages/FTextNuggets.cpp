#include "menus/pages/FTextNuggets.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "core/FXmlElement.h"
#include "text/FLoc.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

constexpr int cHexDigitsOfUnit = 4;
constexpr int cHexDigitsOfByte = 2;
constexpr char32_t cHighSurrogateFirst = 0xD800;
constexpr char32_t cLowSurrogateFirst = 0xDC00;
constexpr char32_t cSurrogateEnd = 0xE000;
constexpr char32_t cSurrogateBase = 0x10000;
constexpr int cSurrogateShift = 10;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<char32_t> Hex(std::string_view text, std::size_t at, int digits) {
    if (at + digits > text.size()) return std::nullopt;
    char32_t value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 16 + static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                       ? c - '0'
                                                       : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    return value;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<char> ControlEscape(char c) {
    switch (c) {
        case 'n': return '\n';
        case 't': return '\t';
        case 'r': return '\r';
        case 'f': return '\f';
        case 'v': return '\v';
        case 'a': return '\a';
        case 'e': return '\x1B';
        default: return std::nullopt;
    }
}

/// A "\u" unit, joined with a following low surrogate into one character; the position moves past what it used.
char32_t Utf16Unit(std::string_view text, std::size_t& at, char32_t unit) {
    const bool high = unit >= cHighSurrogateFirst && unit < cLowSurrogateFirst;
    if (high && at + 2 < text.size() && text[at] == '\\' && text[at + 1] == 'u') {
        const std::optional<char32_t> low = Hex(text, at + 2, cHexDigitsOfUnit);
        if (low && *low >= cLowSurrogateFirst && *low < cSurrogateEnd) {
            at += 2 + cHexDigitsOfUnit;
            return cSurrogateBase + ((unit - cHighSurrogateFirst) << cSurrogateShift) + (*low - cLowSurrogateFirst);
        }
    }
    // A lone surrogate cannot be written as UTF-8.
    const bool surrogate = unit >= cHighSurrogateFirst && unit < cSurrogateEnd;
    return surrogate ? U'\uFFFD' : unit;
}

std::string Text(const pugi::xml_node& entry, const char* plainName, const char* idName) {
    const std::string plain = entry.attribute(plainName).as_string();
    if (!plain.empty()) return plain;
    const std::string id = entry.attribute(idName).as_string();
    return id.empty() ? std::string() : text::FLoc::GetString(id);
}

}  // namespace

std::string FTextNuggets::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i++];
        if (c != '\\' || i == text.size()) {
            out += c;
            continue;
        }
        const char code = text[i++];
        if (const std::optional<char> control = ControlEscape(code)) {
            out += *control;
        } else if (code == 'u' && Hex(text, i, cHexDigitsOfUnit)) {
            const char32_t unit = *Hex(text, i, cHexDigitsOfUnit);
            i += cHexDigitsOfUnit;
            AppendUtf8(out, Utf16Unit(text, i, unit));
        } else if (code == 'x' && Hex(text, i, cHexDigitsOfByte)) {
            AppendUtf8(out, *Hex(text, i, cHexDigitsOfByte));
            i += cHexDigitsOfByte;
        } else {
            out += code;
        }
    }
    return out;
}

std::vector<FTextNuggets::Entry> FTextNuggets::Read(std::string_view category) {
    std::vector<Entry> entries;
    const core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(cFileName);
    if (!root) return entries;
    for (const pugi::xml_node& node : root.Node().children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string_view entryCategory = node.attribute("Category").as_string();
        if (entryCategory.empty() || !SameIgnoringCase(entryCategory, category)) continue;
        std::string body = Text(node, "Text", "LocText");
        entries.push_back({Text(node, "Title", "LocTitle"), body.empty() ? body : Unescape(body)});
    }
    return entries;
}

}  // namespace game
