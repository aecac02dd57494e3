#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/FConsoleCore.h"

namespace game {

/// The game's debug console: the core console with a history, the game's own commands and the configuration
/// commands, and a two-way mirror with the log. Log warnings and errors meant for the engine console appear in the
/// console (plain lines too while "AllConsoleOutput" is on), and what the console prints goes to the log, each
/// line once and never back again. Lines logged on other threads reach the console through the main thread.
class FConsole : public core::FConsoleCore {
public:
    static constexpr int cDefaultHistorySize = 1024;

    /// Above 0 while a log line is being copied into the console.
    static inline int ProcessingFromLog = 0;
    /// Above 0 while a console line is being copied into the log.
    static inline int ProcessingOutput = 0;
    /// Opens or closes the debug page's console panel; the debug page fills it in while it exists.
    static inline std::function<void()> ToggleConsolePanel;

    /// Once at start-up, after the configuration texts.
    static void Init();
    /// Follows the "AllConsoleOutput" switch: plain log lines reach the console only while it is on.
    static void AllConsoleOutputChanged();

    static void OutputFromLog(std::string_view text, bool kilnLog);
    static void WarningFromLog(std::string_view text, bool kilnLog);
    static void ErrorFromLog(std::string_view text, bool kilnLog);
    static void HandleOutput(std::string_view text);
    static void HandleWarning(std::string_view text);
    static void HandleError(std::string_view text);

    /// The console's own commands: the core's.
    static std::vector<core::FConsoleCommandEntry> Commands();

    /// Unsubscribes, empties the core console and zeroes the counters; for tests and shut-down.
    static void Reset();

private:
    enum class Level { Output, Warning, Error };
    static void FromLog(Level level, std::string_view text, bool kilnLog);
    static void ToLog(Level level, std::string_view text);
};

}  // namespace game
