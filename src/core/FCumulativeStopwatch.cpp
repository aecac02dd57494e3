#include "core/FCumulativeStopwatch.h"

#include <algorithm>
#include <vector>

#include "core/FLog.h"

namespace core {
namespace {

constexpr std::string_view cBeginTitle = "*** BEGIN CUMULATIVE STOPWATCH SUMMARY (";
constexpr std::string_view cEndTitle = "*** END CUMULATIVE STOPWATCH SUMMARY (";

std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

FCumulativeStopwatch::FCumulativeStopwatch(std::string name)
    : mStopwatchName(std::move(name)), mStopwatch(FStopwatch::StartNew()) {}

void FCumulativeStopwatch::AddTimingInterval(std::string_view name) {
    mStopwatch.Stop();
    const double milliseconds = mStopwatch.ElapsedMilliseconds();
    mCumulativeTime += milliseconds;
    mCumulativeTimes[std::string(name)] += milliseconds;
    mStopwatch.Restart();
}

void FCumulativeStopwatch::Restart(std::string name) {
    mStopwatchName = std::move(name);
    mCumulativeTimes.clear();
    mCumulativeTime = 0.0;
    mStopwatch.Restart();
}

void FCumulativeStopwatch::LogStopwatchData(Sorting sort) const {
    std::vector<FStopwatchSummary::Entry> entries(mCumulativeTimes.begin(), mCumulativeTimes.end());
    std::size_t width = 0;
    for (const auto& [name, milliseconds] : entries) width = std::max(width, name.size());
    FStopwatchSummary::Sort(entries, sort);

    const auto line = [&](const std::string& name, double milliseconds) {
        return PadRight(name, width) + ": " + FStopwatchSummary::Number(milliseconds) + ", (" +
               FStopwatchSummary::Percent(milliseconds / mCumulativeTime) + ")";
    };
    std::vector<std::string> lines{line("Total", mCumulativeTime)};
    for (const auto& [name, milliseconds] : entries) lines.push_back(line(name, milliseconds));
    FLog::FinalKilnLog(FStopwatchSummary::Frame(cBeginTitle, cEndTitle, mStopwatchName, lines));
}

}  // namespace core
