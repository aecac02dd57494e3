/*
 * Turns text into fixed-point numbers, grid points and fixed-point vectors. SplitComponents cuts
 * the text into pieces, ReadComponents checks their count and passes each one to a reader, and
 * that reader stores it in the target. Fixed-point pieces go through TryParseFix64 and grid pieces
 * through FParse. The Parse methods drop the success flag and return whatever value was left.
 */
#include "core/FParseCoreUtilTypes.h"

#include "core/FParse.h"

namespace core {

namespace {

// Fills components in order through read(piece, component); stops at the first failure.
template <class V, class ReadComponent>
bool ReadComponents(std::string_view text, V& value, const V& defaultValue, int count, ReadComponent read) {
    value = defaultValue;
    const auto pieces = FParseCoreUtilTypes::SplitComponents(text);
    // The count is checked before any piece is read, so too few or too many leave the whole
    // default in value.
    if (static_cast<int>(pieces.size()) != count) return false;
    for (int i = 0; i < count; ++i)
        if (!read(pieces[static_cast<std::size_t>(i)], i)) return false;
    return true;
}

template <class V>
bool ReadFixComponents(std::string_view text, V& value, const V& defaultValue, int count) {
    return ReadComponents(text, value, defaultValue, count, [&](std::string_view piece, int index) {
        // Parsing into a local keeps a failed piece from touching value, whose component stays at
        // the default.
        math::Fix64 component;
        if (!FParseCoreUtilTypes::TryParseFix64(piece, component)) return false;
        value[index] = component;
        return true;
    });
}

}  // namespace

// The pieces are views into text, so its characters must outlive them. Commas always separate here
// and never group digits: 1,500 gives the two pieces 1 and 500.
std::vector<std::string_view> FParseCoreUtilTypes::SplitComponents(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // i runs one past the last character so that the final piece is closed like the others. In "1,
    // 2" the comma closes 1, the space finds nothing to close, and the end closes 2.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != ',') continue;
        if (i > start) pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return pieces;
}

bool FParseCoreUtilTypes::TryParseFix64(std::string_view text, math::Fix64& value, math::Fix64 defaultValue) {
    value = defaultValue;
    const auto number = FParse::ScanReal(text);
    // NaN and Infinity end here, as ScanReal knows only written numbers.
    if (!number) return false;
    // The exact decimal, group separators gone, for the fixed-point reader to convert.
    math::Fix64 parsed;
    if (!math::Fix64::TryParse(number->Canonical(), parsed)) return false;
    value = parsed;
    return true;
}

math::Fix64 FParseCoreUtilTypes::ParseFix64(std::string_view text, math::Fix64 defaultValue) {
    math::Fix64 value;
    TryParseFix64(text, value, defaultValue);
    return value;
}

bool FParseCoreUtilTypes::TryParseFPoint2(std::string_view text, math::FPoint2& value, math::FPoint2 defaultValue) {
    return ReadComponents(text, value, defaultValue, 2, [&](std::string_view piece, int index) {
        std::int32_t component = 0;
        // Whole values such as 3.0 pass, but a fraction does not: "4 2.5" fails with x already 4
        // and y at its default.
        if (!FParse::TryParseGridComponent(piece, component)) return false;
        (index == 0 ? value.x : value.y) = component;
        return true;
    });
}

math::FPoint2 FParseCoreUtilTypes::ParseFPoint2(std::string_view text, math::FPoint2 defaultValue) {
    math::FPoint2 value;
    TryParseFPoint2(text, value, defaultValue);
    return value;
}

bool FParseCoreUtilTypes::TryParseFixVector2(std::string_view text, math::FixVector2& value,
                                             math::FixVector2 defaultValue) {
    return ReadFixComponents(text, value, defaultValue, 2);
}

math::FixVector2 FParseCoreUtilTypes::ParseFixVector2(std::string_view text, math::FixVector2 defaultValue) {
    math::FixVector2 value;
    TryParseFixVector2(text, value, defaultValue);
    return value;
}

bool FParseCoreUtilTypes::TryParseFixVector3(std::string_view text, math::FixVector3& value,
                                             math::FixVector3 defaultValue) {
    return ReadFixComponents(text, value, defaultValue, 3);
}

math::FixVector3 FParseCoreUtilTypes::ParseFixVector3(std::string_view text, math::FixVector3 defaultValue) {
    math::FixVector3 value;
    TryParseFixVector3(text, value, defaultValue);
    return value;
}

}  // namespace core
