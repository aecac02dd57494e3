#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/FXmlElement.h"
#include "engine/font/Font.h"
#include "text/FLetterQuad.h"
#include "text/FTextParams.h"
#include "text/FTextSpan.h"

namespace text {

/// Whether a line may, must or must not end after a character.
enum class FLineBreakStatus : std::uint8_t {
    /// Ends a line of a right-to-left paragraph whose lines are put back in reading order.
    MustBreakAndReverse = 0,
    MustBreak = 1,
    AllowBreak = 2,
    NoBreak = 3,
    InsideAChar = 4,
};

/// The text layout of the 2D framework: label markup into spans, and spans into lines of glyph quads, wrapped,
/// cut with dots or clipped to a box, kerned, with dynamic glyphs requested first and right-to-left paragraphs put
/// in their line order. It keeps no state between calls besides the nickname provider.
class FTextBuilder {
public:
    using NicknameProvider = std::function<std::string()>;

    /// Parses the text wrapped in a root element; doc receives the new document, also when parsing fails.
    static FTextSpans GetSpansFromMarkup(const std::string& markedUpText, FFont* defaultFont,
                                         engine::Color defaultColor, core::FXmlElement& doc);
    /// Spans again from a parsed document; none from a missing document or one without a root.
    static FTextSpans GetSpansFromMarkup(const core::FXmlElement& doc, FFont* defaultFont, engine::Color defaultColor);

    /// Lines top to bottom, or none when a glyph could not be had (fontFailed then tells whether to fall back).
    static std::optional<FLetterQuadLines> GetQuadInfoForText(const FTextSpans& spans, const FTextParams& textParams,
                                                              bool allowShrink, float wrapScale, bool convertToEllipses,
                                                              FFont* baseFont, bool& fontFailed,
                                                              bool maxFallBackReached, int dynamicFontSize,
                                                              engine::FontStyle dynamicFontStyle);
    static std::optional<FLetterQuadLines> GetQuadInfoForText_main(
        const FTextSpans& spans, const FTextParams& textParams, bool allowShrink, float wrapScale,
        bool convertToEllipses, FFont* baseFont, bool& fontFailed, bool maxFallBackReached, int dynamicFontSize,
        engine::FontStyle dynamicFontStyle, const std::vector<FLineBreakStatus>* inBreaks);
    /// The wrap points of reversed text, found by measuring from its end.
    static std::optional<std::vector<FLineBreakStatus>> GetTextWrappingBreaks(
        const FTextSpans& spans, const FTextParams& textParams, float wrapScale, bool convertToEllipses,
        FFont* baseFont, bool maxFallBackReached, int dynamicFontSize, engine::FontStyle dynamicFontStyle);
    /// Closes a right-to-left group: the line joins it, and its lines swap vertical slots end for end.
    static void ReverseFix(FLetterQuadLines& group, FLetterQuadLines& result, std::unique_ptr<FLetterQuadLine> line);
    static bool ShouldFontFallback(char16_t letter, const FFont* baseFont);
    /// The line breaker's statuses for a text, in the given language.
    static std::vector<FLineBreakStatus> LineBreaks(const std::u16string& text, const std::string& language);

    static void AddNicknameEvent(NicknameProvider provider) { NicknameEvent = std::move(provider); }
    static void RemoveNicknameEvent() { NicknameEvent = nullptr; }
    static inline NicknameProvider NicknameEvent;
};

}  // namespace text
