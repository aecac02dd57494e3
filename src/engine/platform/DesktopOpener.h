#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ChildProcess.h"
#include "engine/platform/Host.h"

namespace engine {

/// One request to the desktop's programs (an opener, the mail composer), each tried in turn until one has done
/// it: it ended well, or it is still running once the settle time has passed, since an opener may stay until the
/// window it opened is closed. Each failure is logged with the program's own exit code. Polled on the main thread,
/// it never waits; a program still running when the request is answered or dropped has its end logged by the
/// child-process collector.
class DesktopOpener final : public PendingAnswer {
public:
    using Command = std::vector<std::string>;
    /// Stands in for starting a program (tests): true when it started, which then counts as having ended well.
    using Launcher = std::function<bool(const Command& command)>;
    using Clock = std::chrono::steady_clock;

    /// Starts the first program at once. `what` names the request in log lines.
    DesktopOpener(std::vector<Command> chain, std::string what, Launcher launcher, Clock::duration settle);
    ~DesktopOpener() override;
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

    std::optional<bool> Poll() override;

    /// Starts the program and lets it go, logging how it ends when that is not well; true when it started.
    static bool StartAndLetGo(const Command& command, std::string what, const Launcher& launcher);

private:
    /// True when the next program started; false when none is left.
    bool StartNext();
    /// The answer of the running program, none while it runs within the settle time.
    std::optional<bool> RunningAnswer();

    std::vector<Command> mChain;
    std::string mWhat;
    Launcher mLauncher;
    Clock::duration mSettle;
    std::size_t mNext = 0;
    std::unique_ptr<ChildProcess> mRunning;
    Command mRunningCommand;
    Clock::time_point mStartedAt;
    std::optional<bool> mAnswer;
};

}  // namespace engine
