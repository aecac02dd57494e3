#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception, Assert };

/// The engine's console. Every message reaches the one callback that the application installs (with the stack
/// text for errors and exceptions); with none, it goes to standard error.
class Log {
public:
    using Callback = std::function<void(LogLevel level, std::string_view message, std::string_view stack)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    /// An exception caught at a callback boundary: logged with the stack of the catching site.
    static void Exception(std::string_view what);

    template <class... A>
    static void Info(fmt::format_string<A...> format, A&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> format, A&&... args) {
        Warning(std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> format, A&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }

    static void Write(LogLevel level, std::string_view message);
    static void SetCallback(Callback callback);
    /// The current call stack as text, one frame a line.
    static std::string StackText(int skipFrames = 1);
};

}  // namespace engine
