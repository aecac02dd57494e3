// Label markup into spans: colour runs, inline images, the nickname and game-specific elements.
#include "core/FAssert.h"
#include "core/FCoreUtil.h"
#include "core/FXmlElementExtensions.h"
#include "core/Regex.h"
#include "text/FLoc.h"
#include "text/FTextBuilder.h"
#include "text/Utf16.h"
#include "ui2d/FUtil.h"

namespace text {
namespace {

constexpr const char* cParseErrorPrefix = "PARSE_ERROR: ";
constexpr unsigned cMarkupParse = pugi::parse_default | pugi::parse_ws_pcdata;

/// XML refuses an ampersand that starts no entity, and so does the markup, though the parser lets it pass.
std::optional<std::size_t> BareAmpersand(const std::string& text) {
    static const std::regex entity(R"(&([A-Za-z_][A-Za-z0-9._-]*|#[0-9]+|#x[0-9A-Fa-f]+);)");
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
        std::smatch match;
        const std::string rest = text.substr(at);
        if (!std::regex_search(rest, match, entity, std::regex_constants::match_continuous)) return at;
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

FTextSpans FTextBuilder::GetSpansFromMarkup(const std::string& markedUpText, FFont* defaultFont,
                                            engine::Color defaultColor, core::FXmlElement& doc) {
    doc = core::FXmlElement::NewDocument();
    const std::string wrapped = "<markup xml:space='preserve'>" + markedUpText + "</markup>";
    std::string failure;
    if (const auto at = BareAmpersand(markedUpText)) {
        failure = "a bare '&' at " + std::to_string(*at);
    } else {
        const pugi::xml_parse_result parsed = doc.Document().load_string(wrapped.c_str(), cMarkupParse);
        if (!parsed) failure = parsed.description();
    }
    if (!failure.empty()) {
        core::FAssert::Fail("Failed to parse markup for '" + markedUpText + "': " + failure);
        doc.Document().reset();
        FTextSpans spans;
        spans.push_back(StringSpan(ToUtf16(cParseErrorPrefix + markedUpText), defaultFont, defaultColor));
        return spans;
    }
    return GetSpansFromMarkup(doc, defaultFont, defaultColor);
}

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
            std::string nickname = core::FCoreUtil::UnEscapeXML(NicknameEvent());
            if (nickname.empty()) nickname = FLoc::GetString("PlayerName.Default");
            spans.push_back(StringSpan(ToUtf16(nickname), defaultFont, colors.back()));
        } else {
            const std::optional<std::string> special = FLoc::ParseSpecialTag(node);
            if (special && !special->empty())
                spans.push_back(StringSpan(ToUtf16(*special), defaultFont, colors.back()));
        }
    };
    const auto exit = [&](const core::FXmlElement& node) {
        if (node.Node().type() == pugi::node_element && std::string_view(node.Node().name()) == "color" &&
            colors.size() > 1)
            colors.pop_back();
    };
    core::FXmlElementExtensions::DoDepthFirst(doc.Wrap(rootNode), enter, exit);
    return spans;
}

}  // namespace text
