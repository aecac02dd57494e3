#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

/// How a stopwatch summary orders its names.
enum class FStopwatchSorting { cUnsorted = 0, cAscending = 1, cDescending = 2 };

/// The block of text in which the stopwatches report: a frame of asterisks around a title, the caller's lines,
/// and the closing title.
class FStopwatchSummary {
public:
    using Entry = std::pair<std::string, double>;

    /// Stable, so that equal times keep the table's order.
    static void Sort(std::vector<Entry>& entries, FStopwatchSorting sort);
    /// The opening title with the name and a closing parenthesis, framed by asterisks, then the lines, then the
    /// closing title framed the same way; each line ends in a line break.
    static std::string Frame(std::string_view beginTitle, std::string_view endTitle, std::string_view name,
                             const std::vector<std::string>& lines);
    /// A number in the general text form.
    static std::string Number(double value);
    /// A share as a percentage with two decimals ("75.00 %").
    static std::string Percent(double share);
};

}  // namespace core
