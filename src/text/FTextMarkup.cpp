// Label markup into spans: colour runs, inline images, the nickname and game-specific elements.
#include <cstdint>

#include "core/FAssert.h"
#include "core/FCoreUtil.h"
#include "core/FLogText.h"
#include "core/FXmlElementExtensions.h"
#include "text/FLoc.h"
#include "text/FTextBuilder.h"
#include "text/Utf16.h"
#include "ui2d/FUtil.h"

namespace text {
namespace {

constexpr const char* cParseErrorPrefix = "PARSE_ERROR: ";
// Text made only of whitespace is kept as a node, which the default flags alone would drop;
// otherwise a space between two neighbouring color elements would vanish from the label.
constexpr unsigned cMarkupParse = pugi::parse_default | pugi::parse_ws_pcdata;

/// Whether the digits of a character reference name a Unicode scalar value: not 0, not a surrogate, not above
/// U+10FFFF. The parser would turn any other number into a replacement character, no text or a wrapped-round one.
bool IsScalarValue(std::string_view digits, bool hex) {
    constexpr std::uint32_t cLastScalar = 0x10FFFF;
    std::uint32_t value = 0;
    for (const char c : digits) {
        // Expects characters that the caller's run has already accepted, so there is no check
        // here. Setting bit 0x20 folds capitals onto small letters: 'B' becomes 'b' and gives 11.
        const std::uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * (hex ? 16 : 10) + digit;
        // Tested after every digit, so the value is at most 0x10FFFF before the next
        // multiplication by 16 and cannot wrap round, however many digits follow.
        if (value > cLastScalar) return false;
    }
    return value != 0 && !(value >= 0xD800 && value <= 0xDFFF);
}

/// The length of the entity reference ("&name;", "&#123;" or "&#x7B;") that starts at `at`, or 0 when the
/// ampersand there starts none or names no character.
std::size_t EntityLength(std::string_view text, std::size_t at) {
    const auto isAlpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isHex = [&](char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    const auto isName = [&](char c) { return isAlpha(c) || isDigit(c) || c == '.' || c == '_' || c == '-'; };
    // Returns the first position that is not accepted, or the text's end. It returns `from` itself
    // when nothing matches, which is how a reference without digits is noticed below.
    const auto run = [&](std::size_t from, auto&& accepts) {
        while (from < text.size() && accepts(text[from])) ++from;
        return from;
    };
    std::size_t end = at + 1;
    if (end < text.size() && text[end] == '#') {
        // Only a small 'x' marks hexadecimal. After a capital 'X' the decimal run stops at once,
        // so `end` equals `digits` and the result is 0.
        const bool hex = end + 1 < text.size() && text[end + 1] == 'x';
        const std::size_t digits = end + (hex ? 2 : 1);
        end = hex ? run(digits, isHex) : run(digits, isDigit);
        if (end == digits || !IsScalarValue(text.substr(digits, end - digits), hex)) return 0;
    } else {
        // A name must start with a letter or an underscore. It is not compared with a list of
        // known entities, so "&foo;" counts as a reference too.
        if (end >= text.size() || !(isAlpha(text[end]) || text[end] == '_')) return 0;
        end = run(end + 1, isName);
    }
    // The length includes both the ampersand and the semicolon: for "&#x7B;" at 0, `digits` is 3,
    // `end` stops at 5 and the result is 6.
    return end < text.size() && text[end] == ';' ? end + 1 - at : 0;
}

/// XML refuses an ampersand that starts no entity and a reference to a number that is no character, and so does
/// the markup, though the parser lets both pass. One pass over the text, however long.
std::optional<std::size_t> BareAmpersand(std::string_view text) {
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        const std::size_t length = EntityLength(text, at);
        if (length == 0) return at;
        // Moves to the closing semicolon; the loop then searches from the character after it.
        at += length - 1;
    }
    return std::nullopt;
}

std::unique_ptr<FTextSpanString> StringSpan(std::u16string text, FFont* font, engine::Color color) {
    auto span = std::make_unique<FTextSpanString>();
    span->Text = std::move(text);
    span->Font = font;
    span->Color = color;
    return span;
}

}  // namespace

// Parses into the caller's document, replacing what it held, and lets the other overload build the
// spans. Markup that fails still gives one span, the raw text behind the error prefix, in the
// default font and colour.
FTextSpans FTextBuilder::GetSpansFromMarkup(const std::string& markedUpText, FFont* defaultFont,
                                            engine::Color defaultColor, core::FXmlElement& doc) {
    doc = core::FXmlElement::NewDocument();
    // The added root lets plain text, or several elements side by side, parse as one document.
    const std::string wrapped = "<markup xml:space='preserve'>" + markedUpText + "</markup>";
    std::string failure;
    // Runs on the unwrapped text, so the reported offset counts from the start of the caller's
    // markup.
    if (const auto at = BareAmpersand(markedUpText)) {
        failure = "an '&' that starts no entity or character at " + std::to_string(*at);
    } else {
        const pugi::xml_parse_result parsed = doc.Document().load_string(wrapped.c_str(), cMarkupParse);
        if (!parsed) failure = parsed.description();
    }
    if (!failure.empty()) {
        core::FAssert::Fail("Failed to parse markup for '" + core::FLogText::Escape(markedUpText) + "': " + failure);
        // Leaves the caller an empty document instead of a partly parsed tree.
        doc.Document().reset();
        FTextSpans spans;
        spans.push_back(StringSpan(ToUtf16(cParseErrorPrefix + markedUpText), defaultFont, defaultColor));
        return spans;
    }
    return GetSpansFromMarkup(doc, defaultFont, defaultColor);
}

// Appends spans as the walk enters nodes, while a stack of colours follows the nesting. In "a", a
// color element around "b", then "c", only "b" takes the pushed colour; leaving the element
// restores the default for "c". An empty document gives no spans.
FTextSpans FTextBuilder::GetSpansFromMarkup(const core::FXmlElement& doc, FFont* defaultFont,
                                            engine::Color defaultColor) {
    FTextSpans spans;
    if (!doc) return spans;
    const pugi::xml_node rootNode = doc.Document().document_element();
    if (!rootNode) return spans;

    std::vector<engine::Color> colors{defaultColor};
    const auto enter = [&](const core::FXmlElement& node) {
        const pugi::xml_node n = node.Node();
        if (n.type() == pugi::node_pcdata) {
            spans.push_back(StringSpan(ToUtf16(n.value()), defaultFont, colors.back()));
            return;
        }
        if (n.type() != pugi::node_element) return;
        const std::string_view name = n.name();
        if (name == "color") {
            // Each branch pushes exactly one colour, even without attributes, because leaving the
            // element pops one. "hex" wins over "name" when both are present.
            if (pugi::xml_attribute hex = n.attribute("hex"))
                colors.push_back(ui2d::FUtil::ColorFromHex(hex.value()));
            else if (pugi::xml_attribute named = n.attribute("name"))
                colors.push_back(FTextHost::ColorByName ? FTextHost::ColorByName(named.value())
                                                        : engine::Color::White());
            else
                colors.push_back(colors.back());
        } else if (name == "image") {
            if (pugi::xml_attribute image = n.attribute("name")) {
                auto span = std::make_unique<FTextSpanImage>();
                span->SetElementByName(image.value());
                spans.push_back(std::move(span));
            }
        } else if (name == "lookup") {
            if (std::string_view(n.attribute("name").value()) != "nickname" || !NicknameEvent) return;
            // The nickname goes into the span as plain characters and is not parsed again, so it
            // is unescaped here and any markup in it would show literally.
            std::string nickname = core::FCoreUtil::UnEscapeXML(NicknameEvent());
            if (nickname.empty()) nickname = FLoc::GetString("PlayerName.Default");
            spans.push_back(StringSpan(ToUtf16(nickname), defaultFont, colors.back()));
        } else {
            const std::optional<std::string> special = FLoc::ParseSpecialTag(node);
            if (special && !special->empty())
                spans.push_back(StringSpan(ToUtf16(*special), defaultFont, colors.back()));
        }
    };
    // The size test keeps the default colour at the bottom, so `colors.back()` is always valid.
    const auto exit = [&](const core::FXmlElement& node) {
        if (node.Node().type() == pugi::node_element && std::string_view(node.Node().name()) == "color" &&
            colors.size() > 1)
            colors.pop_back();
    };
    core::FXmlElementExtensions::DoDepthFirst(doc.Wrap(rootNode), enter, exit);
    return spans;
}

}  // namespace text
