/*
 * Times a procedure with one stopwatch that runs from construction on and writes each reading as a
 * log line.
 */
#include "core/FPerfTimer.h"

#include <string>

#include "core/FLog.h"
#include "core/FNumberFormat.h"

namespace core {
namespace {

constexpr int cSecondsDigits = 15;

}  // namespace

FPerfTimer::FPerfTimer(bool warning) : mStopwatch(FStopwatch::StartNew()), mWarning(warning) {}

void FPerfTimer::LogSplit(std::string_view splitName) {
    LogSeconds(splitName, mStopwatch.ElapsedSeconds() - mLastSplitTime, mWarning);
    // The second reading leaves the time spent on logging out of every stretch, so the splits add
    // up to less than LogTotal reports.
    mLastSplitTime = mStopwatch.ElapsedSeconds();
}

void FPerfTimer::LogTotal(std::string_view totalName) {
    LogSeconds(totalName, mStopwatch.ElapsedSeconds(), mWarning);
}

void FPerfTimer::LogSeconds(std::string_view name, double seconds, bool warning) {
    const std::string line = std::string(name) + ": " + FNumberFormat::General(seconds, cSecondsDigits);
    if (warning)
        FLog::KilnWarning(line);
    else
        FLog::KilnLog(line);
}

}  // namespace core
