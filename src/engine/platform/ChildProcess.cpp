/*
 * Starts programs, reads their output and collects their exit codes. A ChildProcess owns the pid
 * and the read ends of the pipes; either it learns of the end itself through HasEnded or Wait, or
 * its destructor hands the pid to a collector shared by the whole process. The collector polls its
 * programs on a thread of its own and reports each end to the function left with it. Its list and
 * flags are guarded by one lock, which is let go while those functions run.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace engine {
namespace {

constexpr int cSignalExitBase = 128;
constexpr std::size_t cReadBlock = 4096;
/// How often the programs left running are looked at again.
constexpr auto cCollectInterval = std::chrono::milliseconds(50);

// Takes the error number as an argument because posix_spawnp returns its error instead of setting
// errno.
std::system_error SystemError(int error, const char* what) {
    return std::system_error(error, std::generic_category(), what);
}

void ClosePair(int (&fds)[2]) {
    for (int& fd : fds) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int ExitCodeOf(int status) {
    // A program that exits with 3 gives 3; one ended by SIGKILL (9) gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : cSignalExitBase + WTERMSIG(status);
}

/// The spawn's file actions, freed on every path.
struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

/// Collects the programs whose owners went away before them. Its thread runs only while one is left, and the
/// process's end stops and joins it; a program still running then is inherited by the system.
class OrphanCollector {
public:
    static OrphanCollector& Instance() {
        static OrphanCollector collector;
        return collector;
    }

    ~OrphanCollector() {
        {
            // The lock is held only to set the flag: the thread needs it to leave its loop, so
            // joining with it held would never finish.
            std::lock_guard lock(mLock);
            mStopping = true;
        }
        mWake.notify_all();
        if (mThread.joinable()) mThread.join();
    }

    void Adopt(pid_t pid, ChildProcess::EndFunc onEnd) {
        std::lock_guard lock(mLock);
        mPrograms.push_back({pid, std::move(onEnd)});
        // A running thread finds the new entry on its next look; once stopping, the program is
        // only listed.
        if (mRunning || mStopping) return;
        // A thread that found nothing left has already let go of the lock for good.
        if (mThread.joinable()) mThread.join();
        // Set here under the lock and not by the thread, so that a second Adopt cannot start
        // another thread before the first gets going.
        mRunning = true;
        mThread = std::thread([this] { Run(); });
    }

    std::size_t Count() {
        std::lock_guard lock(mLock);
        return mPrograms.size();
    }

private:
    struct Program {
        pid_t pid;
        ChildProcess::EndFunc onEnd;
    };
    struct Ended {
        ChildProcess::EndFunc onEnd;
        int exitCode;
    };

    /// The exit code once the program has been collected here, -1 once someone else collected it; none while it
    /// runs.
    static std::optional<int> Collected(pid_t pid) {
        int status = 0;
        // WNOHANG gives 0 while the program runs, which falls through to the empty answer; an
        // interrupted call does too and is tried again on the next look.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return ExitCodeOf(status);
        if (done < 0 && errno != EINTR) return -1;
        return std::nullopt;
    }

    void Run() {
        std::unique_lock lock(mLock);
        while (!mStopping) {
            std::vector<Ended> ended;
            std::erase_if(mPrograms, [&ended](Program& program) {
                const std::optional<int> exitCode = Collected(program.pid);
                if (exitCode && program.onEnd) ended.push_back({std::move(program.onEnd), *exitCode});
                return exitCode.has_value();
            });
            // Told outside the lock: whoever hears of an end may well start another program.
            if (!ended.empty()) {
                lock.unlock();
                for (const Ended& end : ended) end.onEnd(end.exitCode);
                lock.lock();
                // Looks again at once, as programs may have been adopted meanwhile. mRunning
                // stayed true during the calls, so an Adopt made from one of them only adds to the
                // list and does not try to join its own thread.
                continue;
            }
            if (mPrograms.empty()) break;
            mWake.wait_for(lock, cCollectInterval, [this] { return mStopping; });
        }
        // Changed while the lock is still held: an Adopt that sees false can count on this thread
        // touching nothing more, so its join is short.
        mRunning = false;
    }

    std::mutex mLock;
    std::condition_variable mWake;
    std::vector<Program> mPrograms;
    std::thread mThread;
    bool mRunning = false;
    bool mStopping = false;
};

}  // namespace

ChildProcess::ChildProcess(const std::string& command, const std::vector<std::string>& arguments, bool pipeOutput) {
    int output[2] = {-1, -1};
    int error[2] = {-1, -1};
    FileActions files;
    if (pipeOutput) {
        // Close-on-exec keeps these descriptors out of other started programs, where a stray write
        // end would hold back the end of the stream. The copies made by dup2 below lose the flag,
        // so the program keeps its standard output and error.
        if (pipe2(output, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0) {
            // Kept before closing, since close may change errno.
            const int failure = errno;
            ClosePair(output);
            ClosePair(error);
            throw SystemError(failure, "pipe");
        }
        posix_spawn_file_actions_adddup2(&files.actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&files.actions, error[1], STDERR_FILENO);
    }

    std::vector<std::string> words{command};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, which must not change or go away before the
    // spawn. The first word is the program's own name, as convention has it.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const int started = posix_spawnp(&mPid, command.c_str(), &files.actions, nullptr, argv.data(), environ);
    if (pipeOutput) {
        // Our copies of the write ends must go, or reading would never reach the end even after
        // the program has finished.
        close(output[1]);
        close(error[1]);
        mOutputFd = output[0];
        mErrorFd = error[0];
    }
    if (started != 0) {
        mPid = -1;
        // The destructor does not run for an object whose constructor throws, so the pipes are
        // closed by hand.
        if (mOutputFd >= 0) close(mOutputFd);
        if (mErrorFd >= 0) close(mErrorFd);
        mOutputFd = mErrorFd = -1;
        throw SystemError(started, command.c_str());
    }
}

ChildProcess::~ChildProcess() {
    if (mOutputFd >= 0) close(mOutputFd);
    if (mErrorFd >= 0) close(mErrorFd);
    // The program is not stopped, only handed on; one already waited for must not be, as its pid
    // may since belong to another.
    if (mPid > 0 && !mEnded) OrphanCollector::Instance().Adopt(mPid, std::move(mOnEnd));
}

ChildProcess::Outcome ChildProcess::RunToEnd(const std::string& command, const std::vector<std::string>& arguments) {
    ChildProcess process(command, arguments, true);
    Outcome outcome;
    // Both streams at once, so that a program filling one pipe is never left waiting on the other.
    std::thread errorReader([&process, &outcome] {
        // An exception that left the thread would end the whole game, so its text takes the place
        // of the error output.
        try {
            outcome.error = ReadAll(process.ErrorFd());
        } catch (const std::system_error& failure) {
            outcome.error = failure.what();
        }
    });
    try {
        outcome.output = ReadAll(process.OutputFd());
    } catch (const std::system_error&) {
        // What was read is kept; the exit code below still tells how the program ended.
    }
    // Joined before outcome is returned, as the reader writes into it. Waiting comes after both
    // streams have ended, so the program cannot be stuck on a full pipe.
    errorReader.join();
    outcome.exitCode = process.Wait();
    return outcome;
}

std::size_t ChildProcess::UncollectedCount() {
    return OrphanCollector::Instance().Count();
}

void ChildProcess::Reap(int status) {
    // From here on the pid is free for the system to reuse, so HasEnded and Wait check this flag
    // before asking about it.
    mEnded = true;
    mExitCode = ExitCodeOf(status);
}

bool ChildProcess::HasEnded() {
    if (mEnded) return true;
    int status = 0;
    const pid_t done = waitpid(mPid, &status, WNOHANG);
    if (done == mPid) Reap(status);
    if (done < 0) throw SystemError(errno, "waitpid");
    return mEnded;
}

int ChildProcess::Wait() {
    while (!mEnded) {
        int status = 0;
        const pid_t done = waitpid(mPid, &status, 0);
        if (done == mPid) Reap(status);
        if (done < 0 && errno != EINTR) throw SystemError(errno, "waitpid");
    }
    return mExitCode;
}

std::string ChildProcess::ReadAll(int fd) {
    std::string text;
    std::array<char, cReadBlock> block;
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        // Zero means that every holder of the write end has closed it, which can be later than the
        // program's own end if it left children behind.
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw SystemError(errno, "read");
        }
        text.append(block.data(), static_cast<std::size_t>(got));
    }
}

void ChildProcess::ReadLines(int fd, const LineFunc& onLine) {
    // Carried over from block to block: "ab" followed by "c\n" is passed as the one line "abc".
    // Empty lines are passed too.
    std::string line;
    std::array<char, cReadBlock> block;
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            throw SystemError(errno, "read");
        }
        if (got == 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = block[static_cast<std::size_t>(i)];
            if (c != '\n') {
                line += c;
                continue;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (onLine) onLine(line);
            line.clear();
        }
    }
    if (!line.empty() && onLine) onLine(line);
}

}  // namespace engine
