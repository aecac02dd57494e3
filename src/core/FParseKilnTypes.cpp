/*
 * Reads float vectors from text with one template that serves both sizes. It splits the text with
 * FParseCoreUtilTypes and reads each piece with FParse, so number rules and separators match those
 * of the fixed-point vectors.
 */
#include "core/FParseKilnTypes.h"

#include "core/FParse.h"
#include "core/FParseCoreUtilTypes.h"

namespace core {

namespace {

template <class V>
bool ReadFloatComponents(std::string_view text, V& value, const V& defaultValue) {
    // The vector type itself gives the number of pieces required.
    constexpr int cCount = V::length();
    value = defaultValue;
    const auto pieces = FParseCoreUtilTypes::SplitComponents(text);
    if (static_cast<int>(pieces.size()) != cCount) return false;
    for (int i = 0; i < cCount; ++i) {
        float component = 0;
        // NaN and Infinity are accepted as components, since TryParseFloat reads them. "1 x 3"
        // stops at x, leaving 1 followed by the default's second and third components.
        if (!FParse::TryParseFloat(pieces[static_cast<std::size_t>(i)], component)) return false;
        value[i] = component;
    }
    return true;
}

}  // namespace

bool FParseKilnTypes::TryParseVector2(std::string_view text, engine::Vector2& value, engine::Vector2 defaultValue) {
    return ReadFloatComponents(text, value, defaultValue);
}

engine::Vector2 FParseKilnTypes::ParseVector2(std::string_view text, engine::Vector2 defaultValue) {
    engine::Vector2 value;
    TryParseVector2(text, value, defaultValue);
    return value;
}

bool FParseKilnTypes::TryParseVector3(std::string_view text, engine::Vector3& value, engine::Vector3 defaultValue) {
    return ReadFloatComponents(text, value, defaultValue);
}

engine::Vector3 FParseKilnTypes::ParseVector3(std::string_view text, engine::Vector3 defaultValue) {
    engine::Vector3 value;
    TryParseVector3(text, value, defaultValue);
    return value;
}

}  // namespace core
