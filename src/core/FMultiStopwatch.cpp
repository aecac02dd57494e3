/*
 * Keeps stopwatches by name and turns each stop into a stored sample. Stop and Restart both pass
 * through Record, which files the milliseconds under the name and leaves the stopwatch reset.
 * LogStopwatchData then reads the totals and the sample counts, not the stopwatches, so time still
 * running is not in the report.
 */
#include "core/FMultiStopwatch.h"

#include "core/FLog.h"

namespace core {
namespace {

constexpr std::string_view cBeginTitle = "*** BEGIN MULTI STOPWATCH SUMMARY (";
constexpr std::string_view cEndTitle = "*** END MULTI STOPWATCH SUMMARY (";

}  // namespace

void FMultiStopwatch::Start(std::string_view name) {
    mStopwatches[std::string(name)].Start();
}

void FMultiStopwatch::Stop(std::string_view name) {
    const auto found = mStopwatches.find(std::string(name));
    if (found == mStopwatches.end()) return;
    Record(found->first, found->second);
}

void FMultiStopwatch::Restart(std::string_view name) {
    // try_emplace leaves an existing stopwatch untouched; added tells whether there is anything to
    // record.
    const auto [found, added] = mStopwatches.try_emplace(std::string(name));
    if (!added) Record(found->first, found->second);
    found->second.Start();
}

void FMultiStopwatch::Record(const std::string& name, FStopwatch& stopwatch) {
    stopwatch.Stop();
    const double milliseconds = stopwatch.ElapsedMilliseconds();
    // Samples and total gain a name together here, which is why LogStopwatchData can call at() for
    // each name that has a total.
    mSampleTimes[name].push_back(milliseconds);
    mCumulativeTimes[name] += milliseconds;
    stopwatch.Reset();
}

const std::vector<double>* FMultiStopwatch::Samples(std::string_view name) const {
    const auto found = mSampleTimes.find(std::string(name));
    return found == mSampleTimes.end() ? nullptr : &found->second;
}

void FMultiStopwatch::LogStopwatchData(Sorting sort) const {
    std::vector<FStopwatchSummary::Entry> entries(mCumulativeTimes.begin(), mCumulativeTimes.end());
    FStopwatchSummary::Sort(entries, sort);
    std::vector<std::string> lines;
    for (const auto& [name, milliseconds] : entries)
        lines.push_back(name + ",     t=" + FStopwatchSummary::Number(milliseconds) +
                        ",     ct=" + std::to_string(mSampleTimes.at(name).size()));
    FLog::FinalKilnLog(FStopwatchSummary::Frame(cBeginTitle, cEndTitle, mStopwatchName, lines));
}

}  // namespace core
