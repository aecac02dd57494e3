#include "core/FChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

extern char** environ;

namespace core {
namespace {

constexpr int cSignalExitBase = 128;
constexpr std::size_t cReadBlock = 4096;

std::system_error SystemError(int error, const char* what) {
    return std::system_error(error, std::generic_category(), what);
}

void ClosePair(int (&fds)[2]) {
    for (int& fd : fds) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

/// The spawn's file actions, freed on every path.
struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

FChildProcess::FChildProcess(const std::string& command, const std::vector<std::string>& arguments, bool pipeOutput) {
    int output[2] = {-1, -1};
    int error[2] = {-1, -1};
    FileActions files;
    if (pipeOutput) {
        if (pipe2(output, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0) {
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
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const int started = posix_spawnp(&mPid, command.c_str(), &files.actions, nullptr, argv.data(), environ);
    if (pipeOutput) {
        close(output[1]);
        close(error[1]);
        mOutputFd = output[0];
        mErrorFd = error[0];
    }
    if (started != 0) {
        mPid = -1;
        if (mOutputFd >= 0) close(mOutputFd);
        if (mErrorFd >= 0) close(mErrorFd);
        mOutputFd = mErrorFd = -1;
        throw SystemError(started, command.c_str());
    }
}

FChildProcess::~FChildProcess() {
    if (mOutputFd >= 0) close(mOutputFd);
    if (mErrorFd >= 0) close(mErrorFd);
}

void FChildProcess::Reap(int status) {
    mEnded = true;
    mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : cSignalExitBase + WTERMSIG(status);
}

bool FChildProcess::HasEnded() {
    if (mEnded) return true;
    int status = 0;
    const pid_t done = waitpid(mPid, &status, WNOHANG);
    if (done == mPid) Reap(status);
    if (done < 0) throw SystemError(errno, "waitpid");
    return mEnded;
}

int FChildProcess::Wait() {
    while (!mEnded) {
        int status = 0;
        const pid_t done = waitpid(mPid, &status, 0);
        if (done == mPid) Reap(status);
        if (done < 0 && errno != EINTR) throw SystemError(errno, "waitpid");
    }
    return mExitCode;
}

std::string FChildProcess::ReadAll(int fd) {
    std::string text;
    std::array<char, cReadBlock> block;
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw SystemError(errno, "read");
        }
        text.append(block.data(), static_cast<std::size_t>(got));
    }
}

void FChildProcess::ReadLines(int fd, const LineFunc& onLine) {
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

}  // namespace core
