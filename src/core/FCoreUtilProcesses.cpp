#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

#include "core/FCoreUtil.h"
#include "engine/platform/ChildProcess.h"

namespace core {
namespace {

/// How often the capture looks again for the log file and for new characters in it.
constexpr auto cPollInterval = std::chrono::milliseconds(10);
constexpr std::size_t cReadBlock = 4096;
constexpr int cFailed = -1;

void ReportFailure(const std::string& command, const std::string& arguments, const std::exception& failure) {
    FCoreUtil::Error("Failed to execute '" + command + " " + arguments + "':" + failure.what());
}

/// Reads a descriptor on its own thread; the failure of the read, if any, comes back through Join.
class StreamReader {
public:
    template <class F>
    explicit StreamReader(F&& read)
        : mThread([this, read = std::forward<F>(read)] {
              try {
                  read();
              } catch (...) {
                  mFailure = std::current_exception();
              }
          }) {}
    ~StreamReader() {
        if (mThread.joinable()) mThread.join();
    }
    void Join() {
        mThread.join();
        if (mFailure) std::rethrow_exception(mFailure);
    }

private:
    std::exception_ptr mFailure;
    std::thread mThread;
};

/// Turns the characters of the followed log file into lines: "\r\n" ends a line at once, and a single line-end
/// character ends one when the next character arrives, so a blank line is seen only when written with "\r\n".
class LogFileLines {
public:
    explicit LogFileLines(const FCoreUtil::LineFunc& onLine) : mOnLine(onLine) {}

    void Take(char c) {
        if (c == '\r' || c == '\n') {
            if (++mPendingLineEnds == 2) PassOn();
            return;
        }
        if (mPendingLineEnds == 1) PassOn();
        mText += c;
    }
    void Finish() {
        if (!mText.empty()) PassOn();
    }

private:
    void PassOn() {
        if (mOnLine) mOnLine(mText);
        mText.clear();
        mPendingLineEnds = 0;
    }

    const FCoreUtil::LineFunc& mOnLine;
    std::string mText;
    int mPendingLineEnds = 0;
};

/// Reads what the file holds now; false at its current end.
bool ReadAvailable(int fd, LogFileLines& lines) {
    std::array<char, cReadBlock> block;
    const ssize_t got = read(fd, block.data(), block.size());
    if (got < 0) {
        if (errno == EINTR) return true;
        throw std::system_error(errno, std::generic_category(), "read");
    }
    for (ssize_t i = 0; i < got; ++i) lines.Take(block[static_cast<std::size_t>(i)]);
    return got > 0;
}

/// Follows the file while the program runs, then reads what is left to the end, so the last lines are not lost.
void FollowLogFile(engine::ChildProcess& process, const std::string& path, const FCoreUtil::LineFunc& outputFunc) {
    while (!std::filesystem::exists(path)) {
        if (process.HasEnded()) throw std::runtime_error("the program ended without writing " + path);
        std::this_thread::sleep_for(cPollInterval);
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), path);
    LogFileLines lines(outputFunc);
    try {
        while (!process.HasEnded())
            if (!ReadAvailable(fd, lines)) std::this_thread::sleep_for(cPollInterval);
        while (ReadAvailable(fd, lines)) {
        }
    } catch (...) {
        close(fd);
        throw;
    }
    close(fd);
    lines.Finish();
}

/// Runs the program with its lines going to the two callbacks as they arrive; `alongside` runs on the calling
/// thread meanwhile. Gives the exit code once both streams are read, or -1 after reporting a failure.
int RunCapturing(const std::string& command, const std::string& arguments, const FCoreUtil::LineFunc& outputFunc,
                 const FCoreUtil::LineFunc& errorFunc, const std::function<void(engine::ChildProcess&)>& alongside) {
    try {
        engine::ChildProcess process(command, FCoreUtil::SplitArguments(arguments), true);
        StreamReader outReader([&] { engine::ChildProcess::ReadLines(process.OutputFd(), outputFunc); });
        StreamReader errReader([&] { engine::ChildProcess::ReadLines(process.ErrorFd(), errorFunc); });
        if (alongside) alongside(process);
        outReader.Join();
        errReader.Join();
        return process.Wait();
    } catch (const std::exception& failure) {
        ReportFailure(command, arguments, failure);
        return cFailed;
    }
}

}  // namespace

std::vector<std::string> FCoreUtil::SplitArguments(std::string_view arguments) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const char c = arguments[i];
        const bool hasNext = i + 1 < arguments.size();
        const char next = hasNext ? arguments[i + 1] : 0;
        // A backslash escapes anything outside quotes, and only a quote or a backslash inside double quotes.
        const bool escape = c == '\\' && hasNext && (quote == 0 || (quote == '"' && (next == '"' || next == '\\')));
        if (escape) {
            word += next;
            ++i;
            inWord = true;
            continue;
        }
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else
                word += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote != 0) throw std::invalid_argument("unbalanced quotes in the arguments");
    if (inWord) words.push_back(std::move(word));
    return words;
}

void FCoreUtil::Execute(const std::string& command, const std::string& arguments, bool waitForExit) {
    try {
        engine::ChildProcess process(command, SplitArguments(arguments), false);
        if (waitForExit) process.Wait();
    } catch (const std::exception& failure) {
        ReportFailure(command, arguments, failure);
    }
}

int FCoreUtil::ExecuteWithOutput(const std::string& command, const std::string& arguments,
                                 std::optional<std::string>& output, std::optional<std::string>& errorOutput) {
    output.reset();
    errorOutput.reset();
    try {
        engine::ChildProcess process(command, SplitArguments(arguments), true);
        std::string out;
        std::string err;
        StreamReader outReader([&] { out = engine::ChildProcess::ReadAll(process.OutputFd()); });
        StreamReader errReader([&] { err = engine::ChildProcess::ReadAll(process.ErrorFd()); });
        outReader.Join();
        errReader.Join();
        const int exitCode = process.Wait();
        output = std::move(out);
        errorOutput = std::move(err);
        return exitCode;
    } catch (const std::exception& failure) {
        ReportFailure(command, arguments, failure);
        return cFailed;
    }
}

int FCoreUtil::ExecuteWithWindow(const std::string& command, const std::string& arguments) {
    try {
        engine::ChildProcess process(command, SplitArguments(arguments), false);
        return process.Wait();
    } catch (const std::exception& failure) {
        ReportFailure(command, arguments, failure);
        return cFailed;
    }
}

int FCoreUtil::ExecuteWithCapture(const std::string& command, const std::string& arguments, const LineFunc& outputFunc,
                                  const LineFunc& errorFunc) {
    Log("ExecuteWithCapture: command=" + command + ", arguments=" + arguments);
    return RunCapturing(command, arguments, outputFunc, errorFunc, nullptr);
}

int FCoreUtil::ExecuteWithCapture(const std::string& command, const std::string& arguments,
                                  const std::string& extraLogToCapture, const LineFunc& outputFunc,
                                  const LineFunc& errorFunc) {
    std::error_code removal;
    std::filesystem::remove(extraLogToCapture, removal);
    if (removal) {
        ReportFailure(command, arguments, std::system_error(removal, extraLogToCapture));
        return cFailed;
    }
    return RunCapturing(command, arguments, outputFunc, errorFunc,
                        [&](engine::ChildProcess& process) { FollowLogFile(process, extraLogToCapture, outputFunc); });
}

}  // namespace core
