#pragma once

#include <string>
#include <string_view>

#include "core/FStopwatch.h"
#include "core/FStopwatchSummary.h"
#include "core/FXmlElementExtensions.h"

namespace core {

/// One stopwatch whose successive intervals are added up under names, so that the parts of a repeated
/// procedure can be compared: each name's milliseconds and share of the total.
class FCumulativeStopwatch {
public:
    using Sorting = FStopwatchSorting;

    /// Empty tables, and the stopwatch started.
    explicit FCumulativeStopwatch(std::string name);

    /// Adds the interval since the last one (or the start) to `name` and to the total, and starts the next.
    void AddTimingInterval(std::string_view name);
    /// Takes the new name, empties the tables and starts again from zero.
    void Restart(std::string name);
    /// Logs the summary block as one entry: the total line, then each name padded to the longest.
    void LogStopwatchData(Sorting sort) const;

    double CumulativeTime() const { return mCumulativeTime; }
    const FOrderedDict<std::string, double>& CumulativeTimes() const { return mCumulativeTimes; }

private:
    std::string mStopwatchName;
    FStopwatch mStopwatch;
    FOrderedDict<std::string, double> mCumulativeTimes;
    double mCumulativeTime = 0.0;
};

}  // namespace core
