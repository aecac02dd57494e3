#include "menus/pages/FTextNuggets.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "core/FParse.h"
#include "core/FXmlElement.h"
#include "engine/resources/Resources.h"
#include "text/FLoc.h"
#include "text/Utf16.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

constexpr int cHexDigitsOfUnit = 4;
constexpr int cHexDigitsOfByte = 2;
constexpr int cHexBase = 16;
constexpr int cHexLetterValue = 10;

// Reads exactly the given number of hex digits, or nothing if the text ends early or another
// character turns up. "00e9" runs through 0, 0, 14 and 14 * 16 + 9 = 233. Four digits are the most
// that fit the 16-bit result.
std::optional<char16_t> Hex(std::string_view text, std::size_t at, int digits) {
    if (at + digits > text.size()) return std::nullopt;
    char16_t value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[at + i];
        // The cast matters: the character functions are undefined for negative values, which bytes
        // of UTF-8 text can be where char is signed.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + cHexLetterValue;
        value = static_cast<char16_t>(value * cHexBase + digit);
    }
    return value;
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

// The written attribute wins over the id, which is looked up only when the first is missing or
// empty.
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
    // Code units wait here, so that a surrogate pair becomes one character.
    std::u16string units;
    // Must run before anything else is added to the output, or waiting units would land behind
    // later text. With none waiting it adds nothing.
    const auto flushUnits = [&] {
        out += text::ToUtf8(units);
        units.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i++];
        // A backslash at the very end has no character after it and is copied below like any
        // other.
        if (c == '\\' && i < text.size()) {
            const char code = text[i];
            const int digits = code == 'u' ? cHexDigitsOfUnit : code == 'x' ? cHexDigitsOfByte : 0;
            if (const std::optional<char16_t> unit = digits ? Hex(text, i + 1, digits) : std::nullopt) {
                units += *unit;
                i += 1 + digits;
                continue;
            }
            flushUnits();
            const std::optional<char> control = ControlEscape(code);
            out += control ? *control : code;
            ++i;
            continue;
        }
        flushUnits();
        out += c;
    }
    flushUnits();
    return out;
}

std::vector<FTextNuggets::Entry> FTextNuggets::Read(std::string_view category) {
    std::vector<Entry> entries;
    engine::Resources::Expect(cFileName, engine::ResourceKind::Text, ".xml");
    const core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(cFileName);
    if (!root) return entries;
    for (const pugi::xml_node& node : root.Node().children()) {
        // Passes over comments and loose text between the elements.
        if (node.type() != pugi::node_element) continue;
        const std::string_view entryCategory = node.attribute("Category").as_string();
        // An element without a category is never returned, not even when the category asked for is
        // empty.
        if (entryCategory.empty() || !core::FParse::EqualsIgnoreCase(entryCategory, category)) continue;
        std::string body = Text(node, "Text", "LocText");
        // Escapes are replaced in the body only, including one that came from a string id. The
        // title is kept as read.
        entries.push_back({Text(node, "Title", "LocTitle"), body.empty() ? body : Unescape(body)});
    }
    return entries;
}

}  // namespace game
