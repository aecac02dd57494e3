#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A handle to an object on the phone's Java side; 0 is none.
struct JavaObject {
    std::int64_t handle = 0;
    explicit operator bool() const { return handle != 0; }
    bool operator==(const JavaObject&) const = default;
};

/// A value that crosses to or from the Java side: nothing (void or null), a boolean, an int, a float, a string, a
/// string array or an object.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, float, std::string, std::vector<std::string>, JavaObject>;
using JavaArgs = std::span<const JavaValue>;
/// Answers the calls made on a callback proxy; may be called on any thread.
using JavaProxyHandler = std::function<JavaValue(std::string_view method, JavaArgs args)>;

/// A mail handed to the phone's mail composer.
struct MailDraft {
    std::string recipient;
    std::string bcc;
    std::string title;
    std::string body;
    std::string imagePath;
    float jpegQuality = 0.9f;
    std::vector<std::string> files;
};

/// How the crash reporter is started: its project key, the user it reports for, how many breadcrumbs it keeps, and
/// the tabs of extra facts added to every report (tab name to key and value).
struct CrashReporterSetup {
    std::string apiKey;
    std::string userId;
    int maxBreadcrumbs = 100;
    std::map<std::string, std::map<std::string, std::string>> tabs;
};

/// The answer of a service that the host finishes after the call has returned. Asked on the main thread, frame by
/// frame, until it is known; asking never waits.
class PendingAnswer {
public:
    virtual ~PendingAnswer() = default;
    /// Whether the service was done; nothing while that is not known yet.
    virtual std::optional<bool> Poll() = 0;
    /// An answer known at once.
    static std::unique_ptr<PendingAnswer> Known(bool answer);
};

/// Everything the game needs of the phone it was made for: its Java side (objects, classes, callbacks, the current
/// activity), the share sheet, the mail composer, local notifications, the crash reporter, the browser, the default
/// locale and the memory in use. Each service says whether it was done; a host that lacks one logs that and says
/// no. The host is set once at start-up, before any worker thread runs; MemoryInUse may then be called anywhere.
class Host {
public:
    virtual ~Host() = default;

    // The Java side. A call gives nothing when the object, class or method is unknown or the call failed.
    virtual JavaObject NewObject(std::string_view className, JavaArgs args) = 0;
    virtual std::optional<JavaValue> Call(JavaObject object, std::string_view method, JavaArgs args) = 0;
    virtual std::optional<JavaValue> CallStatic(std::string_view className, std::string_view method, JavaArgs args) = 0;
    virtual JavaObject CurrentActivity() = 0;
    /// An object implementing a Java interface whose calls go to `handler`.
    virtual JavaObject NewProxy(std::string_view interfaceName, JavaProxyHandler handler) = 0;
    virtual void Release(JavaObject object) = 0;

    /// Hands the picture to the share sheet; the answer tells whether the sheet was opened with it.
    virtual std::unique_ptr<PendingAnswer> Share(const std::filesystem::path& picture,
                                                 std::string_view chooserText) = 0;
    /// True once the composer was started; a composer that fails later is logged.
    virtual bool ComposeMail(const MailDraft& draft) = 0;
    virtual bool ScheduleNotification(std::string_view message, float secondsFromNow) = 0;
    virtual bool ClearNotifications() = 0;
    virtual bool StartCrashReporter(const CrashReporterSetup& setup) = 0;
    virtual bool ReportHandledError(std::string_view description) = 0;
    virtual bool LeaveBreadcrumb(std::string_view message) = 0;
    /// Opens a web or mail address, or the file address (`FileAddress`) of one of the game's own files, in the
    /// system's browser or mail program. True once the opener was started; an opener that fails later is logged.
    virtual bool OpenAddress(std::string_view address) = 0;
    /// "xx-YY".
    virtual std::string DefaultLocale() = 0;
    virtual std::uint64_t MemoryInUse() const = 0;

    /// The host in use; a desktop host with default settings until one is set.
    static Host& Current();
    static void Set(std::unique_ptr<Host> host);
};

}  // namespace engine
