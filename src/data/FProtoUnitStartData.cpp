/*
 * Turns the loosely typed custom properties of a placed unit into flags, numbers and text, and
 * looks up its prototype and collectible in the global tables. FindProperty picks a value out of
 * two parallel lists, and the conversion methods then work on it, with ToNumber as the shared step
 * behind flags, floats and whole numbers not stored as integers. ToNumber alone reports a failure,
 * so one bad read gives one error line, and its callers then fall back to false or 0.
 */
#include "data/FProtoUnitStartData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/FApp.h"
#include "core/FLog.h"
#include "core/FNumberFormat.h"
#include "core/FParse.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoUnitManager.h"

namespace game {

namespace {

/// Nearest whole number, halves to the even one, saturating at the int range; NaN gives 0.
int RoundToInt(double value) {
    // std::clamp would let NaN through, and casting NaN to int is undefined, so it is caught
    // first.
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    constexpr double cLowest = std::numeric_limits<int>::lowest();
    constexpr double cHighest = std::numeric_limits<int>::max();
    // The clamp comes before the cast because a double outside the int range has no defined
    // conversion; 1e12 ends as 2147483647.
    return static_cast<int>(std::clamp(rounded, cLowest, cHighest));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&lower](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

FProtoUnit* FProtoUnitStartData::GetProtoUnit() const {
    if (!ProtoUnit || ProtoUnit->empty() || !FApp::ProtoUnitManager) return nullptr;
    return FApp::ProtoUnitManager->GetProtoUnit(*ProtoUnit);
}

// Keys and values are matched by index, and the first of repeated keys wins. With keys A, B and
// the single value 5, A finds 5 while B gives null, just like a missing key.
const FProtoUnitStartData::PropertyValue* FProtoUnitStartData::FindProperty(std::string_view propName) const {
    if (!PropertyKeys || !PropertyValues) return nullptr;
    const auto key = std::find(PropertyKeys->begin(), PropertyKeys->end(), propName);
    if (key == PropertyKeys->end()) return nullptr;
    const auto index = static_cast<std::size_t>(key - PropertyKeys->begin());
    return index < PropertyValues->size() ? &(*PropertyValues)[index] : nullptr;
}

// An empty value gives no text and no error line, whereas reading the same value as a number is
// reported.
std::optional<std::string> FProtoUnitStartData::ToText(const PropertyValue& value) {
    struct Text {
        std::optional<std::string> operator()(std::monostate) const { return std::nullopt; }
        std::optional<std::string> operator()(const std::string& text) const { return text; }
        std::optional<std::string> operator()(std::int64_t number) const { return std::to_string(number); }
        std::optional<std::string> operator()(double number) const {
            return core::FNumberFormat::General(number, core::FNumberFormat::cShortDigits);
        }
        std::optional<std::string> operator()(bool flag) const { return flag ? "True" : "False"; }
    };
    return std::visit(Text{}, value);
}

std::optional<double> FProtoUnitStartData::ToNumber(const PropertyValue& value, std::string_view propName) const {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return static_cast<double>(*number);
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1.0 : 0.0;
    if (const auto* text = std::get_if<std::string>(&value)) {
        double parsed = 0;
        // Numeric text is tried before the words, which count in any ASCII letter case, so the
        // "True" that ToText gives for a flag reads back as 1.
        if (core::FParse::TryParseDouble(*text, parsed)) return parsed;
        if (EqualsIgnoringCase(*text, "true")) return 1.0;
        if (EqualsIgnoringCase(*text, "false")) return 0.0;
    }
    ReportUnconvertible(propName, "a number");
    return std::nullopt;
}

bool FProtoUnitStartData::ToFlag(const PropertyValue& value, std::string_view propName) const {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    const std::optional<double> number = ToNumber(value, propName);
    // Any number other than 0 counts as set, so 0.5 gives true; a value that does not convert
    // gives false.
    return number && *number != 0;
}

double FProtoUnitStartData::ToDouble(const PropertyValue& value, std::string_view propName) const {
    return ToNumber(value, propName).value_or(0);
}

int FProtoUnitStartData::ToInt(const PropertyValue& value, std::string_view propName) const {
    // Stored integers are clamped as 64-bit values without a detour through double: 3000000000
    // gives 2147483647.
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        constexpr std::int64_t cLowest = std::numeric_limits<int>::lowest();
        constexpr std::int64_t cHighest = std::numeric_limits<int>::max();
        return static_cast<int>(std::clamp(*number, cLowest, cHighest));
    }
    const std::optional<double> number = ToNumber(value, propName);
    return number ? RoundToInt(*number) : 0;
}

void FProtoUnitStartData::ReportUnconvertible(std::string_view propName, std::string_view wanted) const {
    std::string where = "The property '" + std::string(propName) + "' of the unit '" + Name + "'";
    if (!Room.empty()) where += " in room '" + Room + "'";
    if (!World.empty()) where += " of world '" + World + "'";
    core::FLog::Error(where + " is not " + std::string(wanted) + "; its default is used.");
}

// The text "a,,b" gives a and b. A text of commas alone gives a list that is present but empty,
// unlike a missing or empty property, which gives none.
std::optional<std::vector<std::string>> FProtoUnitStartData::SplitProperty(std::string_view propName) const {
    const std::optional<std::string> text = GetObjectProperty<std::string>(propName);
    if (!text || text->empty()) return std::nullopt;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text->size()) {
        // Without a further comma the end of the text closes the last piece; start then moves past
        // the size, which ends the loop.
        const std::size_t comma = std::min(text->find(',', start), text->size());
        if (comma > start) pieces.push_back(text->substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

std::optional<std::vector<std::string>> FProtoUnitStartData::GetTriggerUnits() const {
    return SplitProperty("TriggerUnit");
}

std::optional<std::vector<std::string>> FProtoUnitStartData::GetTriggerMessages() const {
    return SplitProperty("TriggerMessage");
}

bool FProtoUnitStartData::IsSecret() const {
    return !ProtoCollectible.empty() && FApp::ProtoCollectibleManager &&
           FApp::ProtoCollectibleManager->GetProtoCollectible(ProtoCollectible);
}

math::FPoint2 FPoint2Extensions::ToFPoint2(engine::Vector2 vector) {
    return {RoundToInt(vector.x), RoundToInt(vector.y)};
}

}  // namespace game
