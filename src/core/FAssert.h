#pragma once

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Signal.h"

namespace core {

/// A format text together with the place that called an assertion, so that a failure names its caller.
template <class... A>
struct FAssertFormat {
    template <class S>
    consteval FAssertFormat(const S& text, std::source_location where = std::source_location::current())
        : format(text), site(where) {}
    fmt::format_string<A...> format;
    std::source_location site;
};

/// The game's assertions. A failed one is logged as a warning with its calling site and offered to the dialog the
/// application installs (report, ignore, ignore forever); the program never stops, and the caller goes on.
class FAssert {
public:
    enum class DialogResult : std::int32_t { Send = 0, Ignore = 1, IgnoreForever = 2 };

    using ShowExceptionDialogStackDelegate = std::function<void(std::string_view message, const std::string& stack)>;
    using ShowExceptionDialogDelegate = std::function<void(std::string_view message, std::string_view stack)>;
    using ShowAssertDialogDelegate = std::function<std::int32_t(std::string_view message, std::string_view stack)>;
    using ShowCommentsDialogDelegate = std::function<bool(std::string_view title, std::string_view defaultName,
                                                          bool canCancel, std::string& name, std::string& comments)>;

    // Installed once at start-up on the main thread.
    static inline ShowExceptionDialogStackDelegate ShowExceptionDialogStackHandler;
    static inline ShowExceptionDialogDelegate ShowExceptionDialogHandler;
    static inline ShowAssertDialogDelegate ShowAssertDialogHandler;
    static inline ShowCommentsDialogDelegate ShowCommentsDialogHandler;

    /// Raised with (message, call stack, isException) when a report is asked for.
    static inline engine::LockedSignal<std::string_view, std::string_view, bool> SendReportEvent;

    static void That(bool assertion, std::string_view message,
                     std::source_location site = std::source_location::current()) {
        if (!assertion) Failed(message, site);
    }
    static void Fail(std::string_view message, std::source_location site = std::source_location::current()) {
        Failed(message, site);
    }
    /// Fails with the numbered placeholders {0}, {1}, ... of the message replaced by the parameters.
    template <class A0, class... A>
    static void Fail(FAssertFormat<std::type_identity_t<A0>, std::type_identity_t<A>...> message, A0&& first,
                     A&&... parameters) {
        Failed(fmt::format(message.format, std::forward<A0>(first), std::forward<A>(parameters)...), message.site);
    }

    // Comparisons. A null (empty optional or null pointer) on the left counts as greater than any value; a value
    // compared with a null on the right counts as greater too, as every value does against nothing.
    template <class T>
    static void Equal(const T& a, const T& b, std::string_view message,
                      std::source_location site = std::source_location::current()) {
        if (Compare(a, b) != 0) Failed(Relation(message, a, " != ", b), site);
    }
    template <class T>
    static void NotEqual(const T& a, const T& b, std::string_view message,
                         std::source_location site = std::source_location::current()) {
        if (Compare(a, b) == 0) Failed(Relation(message, a, " == ", b), site);
    }
    template <class T>
    static void Greater(const T& a, const T& b, std::string_view message,
                        std::source_location site = std::source_location::current()) {
        if (!(Compare(a, b) > 0)) Failed(Relation(message, a, " <= ", b), site);
    }
    template <class T>
    static void GreaterEqual(const T& a, const T& b, std::string_view message,
                             std::source_location site = std::source_location::current()) {
        if (!(Compare(a, b) >= 0)) Failed(Relation(message, a, " < ", b), site);
    }
    template <class T>
    static void Less(const T& a, const T& b, std::string_view message,
                     std::source_location site = std::source_location::current()) {
        if (!(Compare(a, b) < 0)) Failed(Relation(message, a, " >= ", b), site);
    }
    template <class T>
    static void LessEqual(const T& a, const T& b, std::string_view message,
                          std::source_location site = std::source_location::current()) {
        if (!(Compare(a, b) <= 0)) Failed(Relation(message, a, " > ", b), site);
    }

    /// The dialog's answer; Ignore with no handler or when the handler fails.
    static std::int32_t ShowAssertDialog(std::string_view message, std::string_view callstackString);
    static void ShowExceptionDialogWithStack(std::string_view message, const std::string& callstack);
    static void ShowExceptionDialog(std::string_view message, std::string_view callstackString);
    static bool ShowCommentsDialog(std::string_view title, std::string_view defaultName, bool canCancel,
                                   std::string& name, std::string& comments);
    static void SendReport(std::string_view message, std::string_view callstackString, bool isException);

    /// Forgets every site ignored forever; for tests.
    static void ResetIgnored();

private:
    static void Failed(std::string_view message, const std::source_location& site);

    template <class T>
    static bool IsNull(const T& value) {
        if constexpr (std::is_pointer_v<T> || std::is_same_v<T, std::nullptr_t>) {
            return value == nullptr;
        } else if constexpr (requires { value.has_value(); }) {
            return !value.has_value();
        } else {
            return false;
        }
    }
    template <class T>
    static const auto& Inner(const T& value) {
        if constexpr (std::is_pointer_v<T>) {
            return *value;
        } else if constexpr (requires { value.has_value(); }) {
            return *value;
        } else {
            return value;
        }
    }
    template <class T>
    static int Compare(const T& a, const T& b) {
        if (IsNull(a)) return IsNull(b) ? 0 : 1;
        if (IsNull(b)) return 1;
        const auto& x = Inner(a);
        const auto& y = Inner(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    template <class T>
    static std::string Text(const T& value) {
        if (IsNull(value)) return "<null>";
        return fmt::format("{}", Inner(value));
    }
    template <class T>
    static std::string Relation(std::string_view message, const T& a, std::string_view relation, const T& b) {
        return fmt::format("{} ({}{}{})", message, Text(a), relation, Text(b));
    }

    static inline std::mutex mIgnoreLock;
    static inline std::set<std::string> mIgnoreForever;
};

/// The device's dialog handlers: they show nothing, so a failed assertion is logged and ignored.
class FAssertHandler {
public:
    static inline bool SuppressDialog = false;

    static void Init();
    static void ShowExceptionDialogWithStack(std::string_view message, const std::string& callstack);
    static void ShowExceptionDialog(std::string_view message, std::string_view callstackString);
    static std::int32_t ShowAssertDialog(std::string_view message, std::string_view callstackString);
    static bool ShowCommentsDialog(std::string_view title, std::string_view defaultName, bool canCancel,
                                   std::string& name, std::string& comments);
};

}  // namespace core
