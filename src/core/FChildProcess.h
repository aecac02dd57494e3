#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace core {

/// A program started by the core's process functions: found on the PATH and given its words as they are, with
/// its standard output and error either shared with ours or piped back to be read.
class FChildProcess {
public:
    using LineFunc = std::function<void(const std::string& line)>;

    /// Raises std::system_error when the program cannot be started.
    FChildProcess(const std::string& command, const std::vector<std::string>& arguments, bool pipeOutput);
    /// Closes the pipes. A program that nobody waited for is collected in the background when it ends, so it
    /// does not linger as a zombie.
    ~FChildProcess();
    FChildProcess(const FChildProcess&) = delete;
    FChildProcess& operator=(const FChildProcess&) = delete;

    /// The read ends of the pipes, -1 when not piped.
    int OutputFd() const { return mOutputFd; }
    int ErrorFd() const { return mErrorFd; }

    /// Whether the program has ended, without waiting.
    bool HasEnded();
    /// Waits for the end and gives the exit code (128 + the signal for a program that a signal ended).
    int Wait();

    /// Reads the descriptor to its end, all of it.
    static std::string ReadAll(int fd);
    /// Reads the descriptor to its end and passes each line, without its line end, as it completes; a last line
    /// without an end is passed too.
    static void ReadLines(int fd, const LineFunc& onLine);

    /// Programs left running by their owners and not yet collected.
    static std::size_t UncollectedCount();

private:
    void Reap(int status);

    pid_t mPid = -1;
    bool mEnded = false;
    int mExitCode = -1;
    int mOutputFd = -1;
    int mErrorFd = -1;
};

}  // namespace core
