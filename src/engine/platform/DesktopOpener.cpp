#include "engine/platform/DesktopOpener.h"

#include <string_view>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

/// What the desktop's openers and composer mean by their exit codes.
std::string_view MeaningOf(int exitCode) {
    switch (exitCode) {
        case -1: return "how it ended could not be learnt";
        case 1: return "it was given a wrong command line";
        case 2: return "a file it was given does not exist";
        case 3: return "no method is available for it";
        case 4: return "the action failed";
        default: return "it failed";
    }
}

void LogFailedEnd(const std::string& program, const std::string& what, int exitCode) {
    Log::Warning("{} ended with {} for {}: {}", program, exitCode, what, MeaningOf(exitCode));
}

/// The program started for real, or nothing (logged) when it could not be.
std::unique_ptr<ChildProcess> Start(const DesktopOpener::Command& command) {
    try {
        return std::make_unique<ChildProcess>(command.front(),
                                              DesktopOpener::Command(command.begin() + 1, command.end()), false);
    } catch (const std::system_error& failure) {
        Log::Warning("{} could not be started: {}", command.front(), failure.code().message());
        return nullptr;
    }
}

/// Lets a running program go: the collector logs its end when that is not well.
void LetGo(std::unique_ptr<ChildProcess> program, const std::string& name, const std::string& what) {
    program->ReportEndTo([name, what](int exitCode) {
        if (exitCode != 0) LogFailedEnd(name, what, exitCode);
    });
    program.reset();
}

}  // namespace

DesktopOpener::DesktopOpener(std::vector<Command> chain, std::string what, Launcher launcher, Clock::duration settle)
    : mChain(std::move(chain)), mWhat(std::move(what)), mLauncher(std::move(launcher)), mSettle(settle) {
    Poll();
}

DesktopOpener::~DesktopOpener() {
    if (mRunning) LetGo(std::move(mRunning), mRunningCommand.front(), mWhat);
}

std::optional<bool> DesktopOpener::Poll() {
    while (!mAnswer) {
        if (mRunning) {
            const std::optional<bool> answer = RunningAnswer();
            if (!answer) return std::nullopt;
            if (*answer) mAnswer = true;
            continue;
        }
        if (!StartNext()) mAnswer = false;
    }
    return mAnswer;
}

std::optional<bool> DesktopOpener::RunningAnswer() {
    int exitCode = -1;
    try {
        if (!mRunning->HasEnded()) {
            if (Clock::now() - mStartedAt < mSettle) return std::nullopt;
            // Still open: it has shown what it was given, and stays until its window is closed.
            LetGo(std::move(mRunning), mRunningCommand.front(), mWhat);
            return true;
        }
        exitCode = mRunning->Wait();
    } catch (const std::system_error&) {
        // Collected by someone else: how it ended is not known, so it is not counted as done.
    }
    mRunning.reset();
    if (exitCode == 0) return true;
    LogFailedEnd(mRunningCommand.front(), mWhat, exitCode);
    return false;
}

bool DesktopOpener::StartNext() {
    while (mNext < mChain.size()) {
        const Command& command = mChain[mNext++];
        if (command.empty()) continue;
        if (mLauncher) {
            if (!mLauncher(command)) continue;
            mAnswer = true;
            return true;
        }
        mRunning = Start(command);
        if (!mRunning) continue;
        mRunningCommand = command;
        mStartedAt = Clock::now();
        return true;
    }
    return false;
}

bool DesktopOpener::StartAndLetGo(const Command& command, std::string what, const Launcher& launcher) {
    if (command.empty()) return false;
    if (launcher) return launcher(command);
    std::unique_ptr<ChildProcess> program = Start(command);
    if (!program) return false;
    LetGo(std::move(program), command.front(), what);
    return true;
}

}  // namespace engine
