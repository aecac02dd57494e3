/*
 * Gives each supported type a name and a pair of text conversions, first at compile time and then
 * at run time. FValueTraits holds the typed conversions, one specialisation per built-in type, and
 * FValueType::Of wraps them in functions over std::any. Code that knows a type only at run time
 * can thus read and write its values through one FValueType.
 */
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/FNumberFormat.h"
#include "core/FParse.h"
#include "core/FXmlElementExtensions.h"

namespace core {

/// How a value type that configuration and the console handle is named, read from invariant text and written back.
/// Types beyond the built-in ones specialise this beside their definitions, or offer cTypeName, ToString() and an
/// FXmlValueParser.
template <class T>
struct FValueTraits {
    // These defaults compile only for a T that offers all three parts, and each is checked when it
    // is first used.
    static constexpr std::string_view Name() { return T::cTypeName; }
    static bool FromText(std::string_view text, T& value) { return FXmlValueParser<T>::TryParse(text, value); }
    static std::string ToText(const T& value) { return value.ToString(); }
};

template <>
struct FValueTraits<std::string> {
    static constexpr std::string_view Name() { return "String"; }
    // Any text is accepted unchanged, the empty one included, so reading a string cannot fail.
    static bool FromText(std::string_view text, std::string& value) {
        value = std::string(text);
        return true;
    }
    static std::string ToText(const std::string& value) { return value; }
};
template <>
struct FValueTraits<std::int32_t> {
    static constexpr std::string_view Name() { return "Int32"; }
    static bool FromText(std::string_view text, std::int32_t& value) { return FParse::TryParseInt(text, value); }
    static std::string ToText(std::int32_t value) { return std::to_string(value); }
};
template <>
struct FValueTraits<std::int64_t> {
    static constexpr std::string_view Name() { return "Int64"; }
    static bool FromText(std::string_view text, std::int64_t& value) { return FParse::TryParseLong(text, value); }
    static std::string ToText(std::int64_t value) { return std::to_string(value); }
};
template <>
struct FValueTraits<float> {
    static constexpr std::string_view Name() { return "Single"; }
    static bool FromText(std::string_view text, float& value) { return FParse::TryParseFloat(text, value); }
    static std::string ToText(float value) { return FNumberFormat::Shortest(value); }
};
template <>
struct FValueTraits<double> {
    static constexpr std::string_view Name() { return "Double"; }
    static bool FromText(std::string_view text, double& value) { return FParse::TryParseDouble(text, value); }
    static std::string ToText(double value) { return FNumberFormat::General(value, 15); }
};
template <>
struct FValueTraits<bool> {
    static constexpr std::string_view Name() { return "Boolean"; }
    static bool FromText(std::string_view text, bool& value) { return FParse::TryParseBool(text, value); }
    static std::string ToText(bool value) { return value ? "True" : "False"; }
};

/// Text that may be absent: the console's text parameters whose default is no value.
template <>
struct FValueTraits<std::optional<std::string>> {
    // The same name as plain std::string, so the two types are told apart by FValueType::Type and
    // not by Name.
    static constexpr std::string_view Name() { return "String"; }
    // Reading yields a present value even for empty text; absence can only come from a default,
    // not from the text.
    static bool FromText(std::string_view text, std::optional<std::string>& value) {
        value = std::string(text);
        return true;
    }
    static std::string ToText(const std::optional<std::string>& value) { return value.value_or("null"); }
};

/// A value type as a run-time description: its identity, short name and text conversions over std::any.
struct FValueType {
    // A default-made description stands for void and has null conversions, so they must not be
    // called on it.
    std::type_index Type = typeid(void);
    std::string_view Name;
    bool (*FromText)(std::string_view text, std::any& value) = nullptr;
    std::string (*ToText)(const std::any& value) = nullptr;

    // Each T has one description, built on the first call and kept for the rest of the run, so the
    // returned reference may be stored.
    template <class T>
    static const FValueType& Of() {
        static const FValueType type{
            typeid(T), FValueTraits<T>::Name(),
            [](std::string_view text, std::any& value) {
                // Parsed into a local first, so that a failed read leaves the caller's value as it
                // was. T must therefore be default-constructible.
                T parsed{};
                if (!FValueTraits<T>::FromText(text, parsed)) return false;
                value = std::move(parsed);
                // The other direction needs a value that holds exactly T; std::any_cast throws
                // std::bad_any_cast for anything else.
                return true;
            },
            [](const std::any& value) { return FValueTraits<T>::ToText(std::any_cast<const T&>(value)); }};
        return type;
    }
};

}  // namespace core
