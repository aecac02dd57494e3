#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception, Assert };

/// The engine's console. Every message reaches the one callback that the application installs (with the stack
/// text for errors and exceptions, and the object the line is about, when the writer named one); with none, it
/// goes to standard error.
class Log {
public:
    using Callback =
        std::function<void(LogLevel level, std::string_view message, std::string_view stack, const Object* context)>;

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

    /// Runs one callback of the engine's, so that an exception escaping it is logged and goes no further.
    template <class Call>
    static void Guarded(std::string_view what, Call&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            Exception(fmt::format("{}: {}", what, error.what()));
        } catch (...) {
            Exception(fmt::format("{}: unknown exception", what));
        }
    }

    /// A line with an optional context: the object it is about, good for the call only.
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);
    /// How a line's context is shown: the name of the scene object that it is or that it is a component of;
    /// empty for no context and for other objects.
    static std::string ContextName(const Object* context);
    /// Writes a line to standard error as the console does when no callback is installed.
    static void PrintLine(LogLevel level, std::string_view message, const Object* context);
    static void SetCallback(Callback callback);
    /// The current call stack as text, one frame a line.
    static std::string StackText(int skipFrames = 1);
};

}  // namespace engine
