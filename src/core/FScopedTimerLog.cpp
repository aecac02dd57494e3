/*
 * Turns the scoped timer into a logging one by handing the base class a callback that logs.
 */
#include "core/FScopedTimerLog.h"

#include "core/FPerfTimer.h"

namespace core {

FScopedTimerLog::FScopedTimerLog(std::optional<std::string> description, bool warning)
    : FScopedTimer(Logger(std::move(description), warning)) {}

// Static because it runs before the base is constructed.
FScopedTimer::OnComplete FScopedTimerLog::Logger(std::optional<std::string> description, bool warning) {
    return [description = std::move(description), warning](double seconds) {
        FPerfTimer::LogSeconds(description.value_or("elapsed"), seconds, warning);
    };
}

}  // namespace core
