#include "debug/console/FConsole.h"

#include <string>
#include <thread>

#include "app/FConfig.h"
#include "core/FConsoleCommandsConfig.h"
#include "core/FLog.h"
#include "debug/console/FConsoleCommands.h"
#include "services/relay/FKilnServices.h"
#include "services/sdk/SdkProvider.h"

namespace game {

namespace {

bool OnMainThread() {
    const std::thread::id main = SdkProvider::GetMainThread();
    return main == std::thread::id() || main == std::this_thread::get_id();
}

}  // namespace

std::vector<core::FConsoleCommandEntry> FConsole::Commands() {
    return core::FConsoleCore::Commands();
}

void FConsole::Init() {
    SetDerivedType(&FConsole::Commands);
    CreateHistory(cDefaultHistorySize);
    core::FLog::WarningEvent.Add(&FConsole::WarningFromLog);
    core::FLog::ErrorEvent.Add(&FConsole::ErrorFromLog);
    AllConsoleOutputChanged();
    OutputEvent.Add(&FConsole::HandleOutput);
    WarningEvent.Add(&FConsole::HandleWarning);
    ErrorEvent.Add(&FConsole::HandleError);
    core::FConsoleCore::Init();
    Add(&FConsoleCommands::Commands);
    Add(&core::FConsoleCommandsConfig::Commands);
}

void FConsole::AllConsoleOutputChanged() {
    core::FLog::OutputEvent.Remove(&FConsole::OutputFromLog);
    if (FConfig::AllConsoleOutput()) core::FLog::OutputEvent.Add(&FConsole::OutputFromLog);
}

void FConsole::OutputFromLog(std::string_view text, bool kilnLog) {
    FromLog(Level::Output, text, kilnLog);
}

void FConsole::WarningFromLog(std::string_view text, bool kilnLog) {
    FromLog(Level::Warning, text, kilnLog);
}

void FConsole::ErrorFromLog(std::string_view text, bool kilnLog) {
    FromLog(Level::Error, text, kilnLog);
}

void FConsole::FromLog(Level level, std::string_view text, bool kilnLog) {
    // Only lines that went to the engine console are mirrored; the file-only ones stay in the log.
    if (!kilnLog) return;
    if (!OnMainThread()) {
        // The console's state belongs to the main thread: the line follows there, in order with the others.
        FKilnServices::ExecuteOnMainThread([level, line = std::string(text)] { FromLog(level, line, true); });
        return;
    }
    // The console's own line on its way into the log: it is in the history already.
    if (ProcessingOutput > 0) return;
    ++ProcessingFromLog;
    switch (level) {
        case Level::Output: core::FConsoleCore::Output(text); break;
        case Level::Warning: core::FConsoleCore::Warning(text); break;
        case Level::Error: core::FConsoleCore::Error(text); break;
    }
    --ProcessingFromLog;
}

void FConsole::HandleOutput(std::string_view text) {
    ToLog(Level::Output, text);
}

void FConsole::HandleWarning(std::string_view text) {
    ToLog(Level::Warning, text);
}

void FConsole::HandleError(std::string_view text) {
    ToLog(Level::Error, text);
}

void FConsole::ToLog(Level level, std::string_view text) {
    if (ProcessingOutput > 0) return;
    // A line that came from the log is there already.
    if (ProcessingFromLog > 0) return;
    ++ProcessingOutput;
    switch (level) {
        case Level::Output: core::FLog::KilnLog(text); break;
        case Level::Warning: core::FLog::KilnWarning(text); break;
        case Level::Error: core::FLog::KilnError(text); break;
    }
    --ProcessingOutput;
}

void FConsole::Reset() {
    core::FLog::OutputEvent.Remove(&FConsole::OutputFromLog);
    core::FLog::WarningEvent.Remove(&FConsole::WarningFromLog);
    core::FLog::ErrorEvent.Remove(&FConsole::ErrorFromLog);
    core::FConsoleCore::Reset();
    ProcessingFromLog = 0;
    ProcessingOutput = 0;
    ToggleConsolePanel = nullptr;
    FConsoleCommands::DimWorldPage = nullptr;
}

}  // namespace game
