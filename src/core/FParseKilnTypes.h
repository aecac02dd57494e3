#pragma once

#include <string_view>

#include "core/FXmlElementExtensions.h"
#include "engine/Math.h"

namespace core {

/// Reads the engine's two- and three-component float vectors from data text: components separated by spaces
/// and/or commas. A failure at a later component leaves the earlier ones read and the rest at the default.
class FParseKilnTypes {
public:
    static bool TryParseVector2(std::string_view text, engine::Vector2& value, engine::Vector2 defaultValue);
    static engine::Vector2 ParseVector2(std::string_view text, engine::Vector2 defaultValue);
    static bool TryParseVector3(std::string_view text, engine::Vector3& value, engine::Vector3 defaultValue);
    static engine::Vector3 ParseVector3(std::string_view text, engine::Vector3 defaultValue);
};

template <>
struct FXmlValueParser<engine::Vector2> {
    static bool TryParse(std::string_view text, engine::Vector2& value) {
        return FParseKilnTypes::TryParseVector2(text, value, engine::Vector2(0));
    }
    static bool TryParseWithDefault(std::string_view text, engine::Vector2& value, engine::Vector2 defaultValue) {
        return FParseKilnTypes::TryParseVector2(text, value, defaultValue);
    }
};
template <>
struct FXmlValueParser<engine::Vector3> {
    static bool TryParse(std::string_view text, engine::Vector3& value) {
        return FParseKilnTypes::TryParseVector3(text, value, engine::Vector3(0));
    }
    static bool TryParseWithDefault(std::string_view text, engine::Vector3& value, engine::Vector3 defaultValue) {
        return FParseKilnTypes::TryParseVector3(text, value, defaultValue);
    }
};

}  // namespace core
