#pragma once

#include <string>
#include <string_view>

#include "core/FValueType.h"
#include "core/FXmlElementExtensions.h"
#include "math/FPoint2.h"
#include "math/Fix64.h"
#include "math/FixVector2.h"
#include "math/FixVector3.h"

namespace core {

/// Reads the fixed-point number, the grid point and the fixed-point vectors from data text by the rules of FParse.
/// A point or vector is its components separated by spaces and/or commas; a failure at a later component leaves
/// the earlier ones read and the rest at the default.
class FParseCoreUtilTypes {
public:
    static bool TryParseFix64(std::string_view text, math::Fix64& value, math::Fix64 defaultValue = math::Fix64::Zero);
    static math::Fix64 ParseFix64(std::string_view text, math::Fix64 defaultValue = math::Fix64::Zero);

    static bool TryParseFPoint2(std::string_view text, math::FPoint2& value, math::FPoint2 defaultValue = {0, 0});
    static math::FPoint2 ParseFPoint2(std::string_view text, math::FPoint2 defaultValue = {0, 0});

    static bool TryParseFixVector2(std::string_view text, math::FixVector2& value,
                                   math::FixVector2 defaultValue = math::FixVector2());
    static math::FixVector2 ParseFixVector2(std::string_view text, math::FixVector2 defaultValue = math::FixVector2());
    static bool TryParseFixVector3(std::string_view text, math::FixVector3& value,
                                   math::FixVector3 defaultValue = math::FixVector3());
    static math::FixVector3 ParseFixVector3(std::string_view text, math::FixVector3 defaultValue = math::FixVector3());

    /// The pieces of a point or vector: split at every space and comma, empty pieces dropped.
    static std::vector<std::string_view> SplitComponents(std::string_view text);
};

template <>
struct FXmlValueParser<math::Fix64> {
    static bool TryParse(std::string_view text, math::Fix64& value) {
        return FParseCoreUtilTypes::TryParseFix64(text, value);
    }
};
template <>
struct FXmlValueParser<math::FPoint2> {
    static bool TryParse(std::string_view text, math::FPoint2& value) {
        return FParseCoreUtilTypes::TryParseFPoint2(text, value);
    }
    static bool TryParseWithDefault(std::string_view text, math::FPoint2& value, math::FPoint2 defaultValue) {
        return FParseCoreUtilTypes::TryParseFPoint2(text, value, defaultValue);
    }
};
template <>
struct FXmlValueParser<math::FixVector2> {
    static bool TryParse(std::string_view text, math::FixVector2& value) {
        return FParseCoreUtilTypes::TryParseFixVector2(text, value);
    }
    static bool TryParseWithDefault(std::string_view text, math::FixVector2& value, math::FixVector2 defaultValue) {
        return FParseCoreUtilTypes::TryParseFixVector2(text, value, defaultValue);
    }
};
template <>
struct FXmlValueParser<math::FixVector3> {
    static bool TryParse(std::string_view text, math::FixVector3& value) {
        return FParseCoreUtilTypes::TryParseFixVector3(text, value);
    }
    static bool TryParseWithDefault(std::string_view text, math::FixVector3& value, math::FixVector3 defaultValue) {
        return FParseCoreUtilTypes::TryParseFixVector3(text, value, defaultValue);
    }
};

template <>
struct FValueTraits<math::Fix64> {
    static constexpr std::string_view Name() { return "Fix64"; }
    static bool FromText(std::string_view text, math::Fix64& value) {
        return FParseCoreUtilTypes::TryParseFix64(text, value);
    }
    static std::string ToText(const math::Fix64& value) { return value.ToString(); }
};

}  // namespace core
