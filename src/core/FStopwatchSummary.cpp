/*
 * Builds the text blocks of stopwatch reports: entries can be sorted by time, numbers and shares
 * turned into text, and the finished lines put into a frame.
 */
#include "core/FStopwatchSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/FNumberFormat.h"

namespace core {
namespace {

constexpr std::size_t cFrameWidth = 80;
constexpr int cNumberDigits = 15;
constexpr double cPercent = 100.0;

}  // namespace

// Compares the times only, never the names; cUnsorted matches neither branch and leaves the
// entries as they came.
void FStopwatchSummary::Sort(std::vector<Entry>& entries, FStopwatchSorting sort) {
    if (sort == FStopwatchSorting::cAscending)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.second < b.second; });
    else if (sort == FStopwatchSorting::cDescending)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.second > b.second; });
}

// The titles must bring their own opening parenthesis, since the format adds only the closing one
// after the name.
std::string FStopwatchSummary::Frame(std::string_view beginTitle, std::string_view endTitle, std::string_view name,
                                     const std::vector<std::string>& lines) {
    const std::string stars(cFrameWidth, '*');
    std::string text = fmt::format("{0}\n{1}{2})\n{0}\n", stars, beginTitle, name);
    for (const std::string& line : lines) text += line + "\n";
    text += fmt::format("{0}\n{1}{2})\n{0}\n", stars, endTitle, name);
    return text;
}

std::string FStopwatchSummary::Number(double value) {
    return FNumberFormat::General(value, cNumberDigits);
}

// Takes a fraction, so 0.125 gives "12.50 %". A share of 0 / 0 arrives as NaN and is written
// without a percent sign.
std::string FStopwatchSummary::Percent(double share) {
    if (std::isnan(share)) return "NaN";
    if (std::isinf(share)) return share < 0 ? "-Infinity" : "Infinity";
    return fmt::format("{:.2f} %", share * cPercent);
}

}  // namespace core
