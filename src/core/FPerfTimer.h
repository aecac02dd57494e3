#pragma once

#include <string_view>

#include "core/FStopwatch.h"

namespace core {

/// A running timer for measuring a long procedure by hand: it logs the seconds of each stretch between splits,
/// and the total.
class FPerfTimer {
public:
    /// Starts the timer; `warning` logs at warning level instead of as plain lines.
    explicit FPerfTimer(bool warning = false);

    /// Logs "name: seconds" since the last split (or the start); the next stretch starts after the line is out.
    void LogSplit(std::string_view splitName);
    /// Logs "name: seconds" since the start.
    void LogTotal(std::string_view totalName);

    /// "name: seconds" as a warning or a plain line, as the timers write it.
    static void LogSeconds(std::string_view name, double seconds, bool warning);

private:
    FStopwatch mStopwatch;
    double mLastSplitTime = 0.0;
    bool mWarning = false;
};

}  // namespace core
