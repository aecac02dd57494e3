/*
 * Sends each log line to one process-wide callback, or to standard error when none is installed.
 * The level shorthands all go through Write, which gathers a stack for errors, exceptions and
 * asserts before it looks up the callback. The callback sits behind a mutex, so SetCallback may
 * run on one thread while another is logging.
 */
#include "engine/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/GameObject.h"

namespace engine {
namespace {

// A function-local static is built on first use, so code running during static initialisation can
// already log.
std::mutex& CallbackMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Callback& InstalledCallback() {
    static Log::Callback callback;
    return callback;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
        case LogLevel::Assert: return "assert";
    }
    return "?";
}

}  // namespace

// An empty callback brings back the standard error output.
void Log::SetCallback(Callback callback) {
    std::lock_guard lock(CallbackMutex());
    InstalledCallback() = std::move(callback);
}

std::string Log::ContextName(const Object* context) {
    if (const auto* object = dynamic_cast<const GameObject*>(context)) return object->Name();
    // A component without an owner falls through to the empty name.
    if (const auto* component = dynamic_cast<const Component*>(context))
        if (const GameObject* owner = component->Owner()) return owner->Name();
    return {};
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    const bool wantsStack = level == LogLevel::Error || level == LogLevel::Exception || level == LogLevel::Assert;
    // Skips the frames of StackText and Write, so the text starts at Write's caller.
    const std::string stack = wantsStack ? StackText(2) : std::string();
    // Copied under the lock but called outside it: the mutex is not recursive, so a callback that
    // logs or calls SetCallback would otherwise deadlock.
    Callback callback;
    {
        std::lock_guard lock(CallbackMutex());
        callback = InstalledCallback();
    }
    if (callback) {
        callback(level, message, stack, context);
        return;
    }
    PrintLine(level, message, context);
}

void Log::PrintLine(LogLevel level, std::string_view message, const Object* context) {
    const std::string contextName = ContextName(context);
    // A string_view need not end in a null character, so its length is passed as the precision.
    if (contextName.empty())
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    else
        std::fprintf(stderr, "[%s] %.*s (on %s)\n", LevelName(level), static_cast<int>(message.size()), message.data(),
                     contextName.c_str());
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Exception(std::string_view what) {
    Write(LogLevel::Exception, what);
}

std::string Log::StackText(int skipFrames) {
    constexpr int cMaxFrames = 48;
    void* frames[cMaxFrames];
    const int count = backtrace(frames, cMaxFrames);
    // The strings share one block with the pointer array, so a single free releases them all. On
    // failure it is null and the text stays empty.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    for (int i = skipFrames; i < count && symbols; ++i) {
        std::string line = symbols.get()[i];
        // "binary(mangled+offset) [address]": show the demangled name where there is one.
        const auto open = line.find('(');
        const auto plus = line.find('+', open);
        // In "game(_Z3foov+0x1a)", open is 4 and plus is 12, giving the 7 characters "_Z3foov",
        // shown as "foo()". "game(+0x1a)" has no name and stays raw.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            const std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            std::unique_ptr<char, decltype(&std::free)> plain(
                abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
            // A name that does not demangle, such as a C function's, keeps its whole raw line.
            if (status == 0 && plain) line = plain.get();
        }
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace engine
