/*
 * Turns a failed assertion into a logged warning, a question to the installed dialog handler and,
 * if that handler asks for it, a raised report. Failed drives this path: it works out the calling
 * site, drops out early for sites ignored forever, then acts on the answer. The dialog functions
 * wrap replaceable handlers, so a missing or throwing handler becomes a default answer.
 * FAssertHandler supplies handlers that show nothing, and they take effect once its Init has run.
 */
#include "core/FAssert.h"

#include <exception>

#include "core/FCoreUtil.h"
#include "engine/Log.h"

namespace core {

namespace {

struct CallingSite {
    std::string file;
    unsigned line = 0;
    std::string className;
    std::string methodName;

    // Identifies a site by bare file name and line, such as "Room.cpp@42". The message is not part
    // of it, so ignoring a site forever silences whatever text that line reports later.
    std::string Key() const { return fmt::format("{}@{}", file, line); }
    std::string Description() const { return fmt::format("{}({}) {}.{}", file, line, className, methodName); }
};

// g++ names a function "type ns::Class::Method(params) [with ...]"; the class is the last scope before the name.
CallingSite SiteOf(const std::source_location& where) {
    // For "void game::Room::Load(int)" the cuts leave "game::Room::Load", then method "Load" and
    // class "Room". A function without any scope, such as "int main()", keeps an empty class name.
    CallingSite site;
    const std::string_view path = where.file_name();
    const auto slash = path.find_last_of('/');
    site.file = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    site.line = where.line();
    std::string_view signature = where.function_name();
    signature = signature.substr(0, signature.find('('));
    const auto space = signature.find_last_of(' ');
    if (space != std::string_view::npos) signature = signature.substr(space + 1);
    const auto scope = signature.rfind("::");
    if (scope == std::string_view::npos) {
        site.methodName = std::string(signature);
        return site;
    }
    site.methodName = std::string(signature.substr(scope + 2));
    std::string_view owner = signature.substr(0, scope);
    const auto ownerScope = owner.rfind("::");
    site.className = std::string(ownerScope == std::string_view::npos ? owner : owner.substr(ownerScope + 2));
    return site;
}

std::string FailureText(std::exception_ptr failure) {
    // Rethrowing is the way to get at the exception behind the pointer, which must not be null;
    // callers are inside a catch block, where there is a current one. Thrown values not derived
    // from std::exception get the fixed text.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

void FAssert::Failed(std::string_view message, const std::source_location& where) {
    const CallingSite site = SiteOf(where);
    const std::string key = site.Key();
    {
        // The lock covers just the lookup. It is released before the handler runs, because a
        // handler that asserts or calls ResetIgnored would otherwise lock the same non-recursive
        // mutex twice.
        std::lock_guard lock(mIgnoreLock);
        if (mIgnoreForever.contains(key)) return;
    }
    FCoreUtil::Warning("Assertion failed: {0} -- {1}({2}) -- {3}.{4}", message, site.file, site.line, site.className,
                       site.methodName);
    const std::string stack = engine::Log::StackText(2);
    // The handler's number is cast unchecked; a value outside the three known answers reaches the
    // default case and does nothing more.
    switch (static_cast<DialogResult>(ShowAssertDialog(message, stack))) {
        case DialogResult::Send: SendReport(message, stack, false); break;
        case DialogResult::Ignore: FCoreUtil::Warning("Ignored assertion '{}'.", site.Description()); break;
        case DialogResult::IgnoreForever: {
            FCoreUtil::Warning("Ignoring assertion '{}' forever.", site.Description());
            std::lock_guard lock(mIgnoreLock);
            mIgnoreForever.insert(key);
            break;
        }
        default: break;
    }
}

std::int32_t FAssert::ShowAssertDialog(std::string_view message, std::string_view callstackString) {
    // Calls go through a copy, so the function being run stays alive even if the handler is
    // replaced meanwhile.
    const auto handler = ShowAssertDialogHandler;
    if (!handler) return static_cast<std::int32_t>(DialogResult::Ignore);
    try {
        return handler(message, callstackString);
    } catch (...) {
        FCoreUtil::Error("Failed to show assert dialog, treating as ignore: {}", FailureText(std::current_exception()));
        return static_cast<std::int32_t>(DialogResult::Ignore);
    }
}

void FAssert::ShowExceptionDialogWithStack(std::string_view message, const std::string& callstack) {
    const auto handler = ShowExceptionDialogStackHandler;
    if (!handler) return;
    try {
        handler(message, callstack);
    } catch (...) {
        // The failure ends here, so a broken dialog does not throw a second error at code that is
        // already reporting one.
        FCoreUtil::Error("Error showing exception dialog: {}", FailureText(std::current_exception()));
    }
}

void FAssert::ShowExceptionDialog(std::string_view message, std::string_view callstackString) {
    const auto handler = ShowExceptionDialogHandler;
    if (!handler) return;
    try {
        handler(message, callstackString);
    } catch (...) {
        FCoreUtil::Error("Error showing exception dialog: {}", FailureText(std::current_exception()));
    }
}

bool FAssert::ShowCommentsDialog(std::string_view title, std::string_view defaultName, bool canCancel,
                                 std::string& name, std::string& comments) {
    // Both texts are emptied first, so with no handler the caller gets true and two empty texts,
    // not leftovers from an earlier call.
    name.clear();
    comments.clear();
    const auto handler = ShowCommentsDialogHandler;
    if (!handler) return true;
    try {
        return handler(title, defaultName, canCancel, name, comments);
    } catch (...) {
        FCoreUtil::Error("Error showing comments dialog: {}", FailureText(std::current_exception()));
        return false;
    }
}

void FAssert::SendReport(std::string_view message, std::string_view callstackString, bool isException) {
    SendReportEvent.Raise(message, callstackString, isException);
}

void FAssert::ResetIgnored() {
    // Failed may be searching the set on another thread, hence the lock.
    std::lock_guard lock(mIgnoreLock);
    mIgnoreForever.clear();
}

void FAssertHandler::Init() {
    // The handlers are plain static objects without a lock, so they have to be in place before
    // other threads can fail an assertion.
    FAssert::ShowExceptionDialogStackHandler = &FAssertHandler::ShowExceptionDialogWithStack;
    FAssert::ShowExceptionDialogHandler = &FAssertHandler::ShowExceptionDialog;
    FAssert::ShowAssertDialogHandler = &FAssertHandler::ShowAssertDialog;
    FAssert::ShowCommentsDialogHandler = &FAssertHandler::ShowCommentsDialog;
}

void FAssertHandler::ShowExceptionDialogWithStack(std::string_view message, const std::string& callstack) {
    ShowExceptionDialog(message, callstack);
}

void FAssertHandler::ShowExceptionDialog(std::string_view, std::string_view) {
    if (!SuppressDialog) SuppressDialog = true;
}

std::int32_t FAssertHandler::ShowAssertDialog(std::string_view, std::string_view) {
    return static_cast<std::int32_t>(FAssert::DialogResult::Ignore);
}

bool FAssertHandler::ShowCommentsDialog(std::string_view, std::string_view defaultName, bool, std::string& name,
                                        std::string& comments) {
    // Answers as if the user had accepted the default name and left no comment.
    name = std::string(defaultName);
    comments.clear();
    return true;
}

}  // namespace core
