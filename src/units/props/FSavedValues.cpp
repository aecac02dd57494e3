/*
 * Both readers fetch the text, trim it and parse it strictly. Empty text counts as absent without
 * a log entry, while text that does not parse is logged and gives nullopt as well.
 */
#include "units/props/FSavedValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include <fmt/format.h>

#include "units/FUnit.h"

namespace game {

namespace {

std::string Trimmed(const std::string& text) {
    constexpr std::string_view cBlank = " \t\r\n";
    const std::size_t first = text.find_first_not_of(cBlank);
    // All-blank text must stop here, as substr throws when it starts at npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(cBlank) - first + 1);
}

void ReportBadValue(const FUnit& unit, std::string_view key, const std::string& text, std::string_view wanted) {
    unit.Log(fmt::format("saved value {}='{}' is not {}; it is ignored", key, text, wanted));
}

}  // namespace

std::optional<bool> FSavedValues::Flag(const FUnit& unit, std::string_view key) {
    const std::string text = unit.GetSavedUnitInfo(key);
    if (text.empty()) return std::nullopt;
    std::string lower = Trimmed(text);
    // The unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    ReportBadValue(unit, key, text, "True or False");
    return std::nullopt;
}

std::optional<int> FSavedValues::Number(const FUnit& unit, std::string_view key) {
    const std::string text = unit.GetSavedUnitInfo(key);
    if (text.empty()) return std::nullopt;
    const std::string trimmed = Trimmed(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [last, error] = std::from_chars(trimmed.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12a" yields 12 but leaves last
    // short of end and is refused. Numbers too big for an int set error.
    if (error != std::errc() || last != end || trimmed.empty()) {
        ReportBadValue(unit, key, text, "a whole number");
        return std::nullopt;
    }
    return value;
}

}  // namespace game
