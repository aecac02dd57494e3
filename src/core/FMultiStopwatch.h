#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FStopwatch.h"
#include "core/FStopwatchSummary.h"
#include "core/FXmlElementExtensions.h"

namespace core {

/// Any number of named stopwatches, each started and stopped by name, that keep every measurement: reported with
/// each name's total and number of samples.
class FMultiStopwatch {
public:
    using Sorting = FStopwatchSorting;

    explicit FMultiStopwatch(std::string name) : mStopwatchName(std::move(name)) {}

    /// Makes the named stopwatch when needed and starts it; a running one keeps running.
    void Start(std::string_view name);
    /// Records the milliseconds since the stopwatch's start as a sample (0 for one not running) and resets it,
    /// stopped. An unknown name is ignored.
    void Stop(std::string_view name);
    /// Records a sample as Stop does and starts again; a new name is made and started.
    void Restart(std::string_view name);
    /// Logs the summary block as one entry; names never stopped do not appear.
    void LogStopwatchData(Sorting sort) const;

    const std::vector<double>* Samples(std::string_view name) const;

private:
    void Record(const std::string& name, FStopwatch& stopwatch);

    std::string mStopwatchName;
    std::unordered_map<std::string, FStopwatch> mStopwatches;
    std::unordered_map<std::string, std::vector<double>> mSampleTimes;
    FOrderedDict<std::string, double> mCumulativeTimes;
};

}  // namespace core
