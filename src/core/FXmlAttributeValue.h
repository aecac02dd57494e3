#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/FDateTime.h"
#include "core/FNumberFormat.h"

namespace core {

/// One value of an attribute list, turned into its attribute text as it is made: text unchanged, integers as
/// integers, floats in the short form, booleans as True or False, date-times in the general form, and any type with
/// a ToString() member through it.
class FXmlAttributeValue {
public:
    FXmlAttributeValue(const char* text) : mText(text ? text : "") {}
    FXmlAttributeValue(std::string_view text) : mText(text) {}
    FXmlAttributeValue(const std::string& text) : mText(text) {}
    FXmlAttributeValue(bool value) : mText(value ? "True" : "False") {}
    FXmlAttributeValue(float value) : mText(FNumberFormat::Short(value)) {}
    FXmlAttributeValue(double value) : mText(FNumberFormat::General(value, 15)) {}
    FXmlAttributeValue(const FDateTime& value) : mText(value.ToGeneralString()) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) FXmlAttributeValue(I value)
        : mText(std::to_string(value)) {}
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FXmlAttributeValue(const T& value) : mText(value.ToString()) {}

    const std::string& Text() const { return mText; }

private:
    std::string mText;
};

}  // namespace core
