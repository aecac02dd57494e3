#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A program started from the game: found on the PATH and given its words as they are, never through a shell, with
/// its standard output and error either shared with ours or piped back to be read. The core's process functions
/// and the desktop host's openers and notifications all start their programs through it.
class ChildProcess {
public:
    using LineFunc = std::function<void(const std::string& line)>;
    /// Told how a program ended that nobody waited for: its exit code, or -1 when that could not be learnt.
    using EndFunc = std::function<void(int exitCode)>;

    /// What a program run to its end wrote, and how it ended.
    struct Outcome {
        int exitCode = -1;
        std::string output;
        std::string error;
    };

    /// Raises std::system_error when the program cannot be started.
    ChildProcess(const std::string& command, const std::vector<std::string>& arguments, bool pipeOutput);
    /// Closes the pipes. A program that nobody waited for is collected in the background when it ends, so it
    /// does not linger as a zombie.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The read ends of the pipes, -1 when not piped.
    int OutputFd() const { return mOutputFd; }
    int ErrorFd() const { return mErrorFd; }

    /// Where the collector reports the end of this program once its owner has let it go unfinished; called on the
    /// collector's thread, so it touches no object.
    void ReportEndTo(EndFunc onEnd) { mOnEnd = std::move(onEnd); }

    /// Whether the program has ended, without waiting.
    bool HasEnded();
    /// Waits for the end and gives the exit code (128 + the signal for a program that a signal ended).
    int Wait();

    /// Reads the descriptor to its end, all of it.
    static std::string ReadAll(int fd);
    /// Reads the descriptor to its end and passes each line, without its line end, as it completes; a last line
    /// without an end is passed too.
    static void ReadLines(int fd, const LineFunc& onLine);

    /// Runs the program to its end, reading both of its streams; raises std::system_error when it cannot be started.
    static Outcome RunToEnd(const std::string& command, const std::vector<std::string>& arguments);

    /// Programs left running by their owners and not yet collected.
    static std::size_t UncollectedCount();

private:
    void Reap(int status);

    pid_t mPid = -1;
    bool mEnded = false;
    int mExitCode = -1;
    int mOutputFd = -1;
    int mErrorFd = -1;
    EndFunc mOnEnd;
};

}  // namespace engine
