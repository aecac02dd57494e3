#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopOpener.h"
#include "engine/platform/Host.h"

namespace engine {

/// The host on a desktop computer. It plays the phone's Java side itself: the games SDK's class signs in the profile
/// named on the command line with its locale, so the game takes the same road as on a device, and the activity's
/// methods reach the services below. It opens web and mail addresses, the picture to share and the file to edit
/// with the desktop's openers and hands a mail to the desktop's composer, each watched to its end so that a failure
/// is logged and a share answered as it really went; local notifications go to the desktop's notification service.
/// Its crash reporter keeps the breadcrumbs and
/// writes handled errors to the log with them; it sends nothing anywhere.
class DesktopHost final : public Host {
public:
    /// Stands in for starting the desktop's programs (tests): true when the program started, which then counts as
    /// having ended well.
    using Launcher = DesktopOpener::Launcher;

    struct Settings {
        std::string profileId = "local";
        /// "xx" or "xx-YY".
        std::string locale = "en-US";
        /// The crash-reporter key the SDK hands out; a setting, never a secret.
        std::string crashReporterKey = "0123456789abcdef0123456789abcdef";
        /// Null: each program started as it is named, found on the PATH, and watched to its end.
        Launcher launcher;
        /// An opener still running after this long has opened what it was given: some stay until their window is
        /// closed, and the share's answer does not wait for that.
        std::chrono::milliseconds openerSettleTime{10000};
        DesktopNotifications::Settings notifications;
    };

    /// Java class names that this host answers.
    static constexpr std::string_view cSdkClass = "HlcKilnSdk";
    static constexpr std::string_view cLocaleClass = "java.util.Locale";
    static constexpr std::string_view cVersion = "desktop";
    /// The activity's method that opens a configuration file for the player to edit.
    static constexpr std::string_view cEditFileMethod = "EditUserConfig";

    explicit DesktopHost(Settings settings);

    JavaObject NewObject(std::string_view className, JavaArgs args) override;
    std::optional<JavaValue> Call(JavaObject object, std::string_view method, JavaArgs args) override;
    std::optional<JavaValue> CallStatic(std::string_view className, std::string_view method, JavaArgs args) override;
    JavaObject CurrentActivity() override;
    JavaObject NewProxy(std::string_view interfaceName, JavaProxyHandler handler) override;
    void Release(JavaObject object) override;

    std::unique_ptr<PendingAnswer> Share(const std::filesystem::path& picture, std::string_view chooserText) override;
    bool ComposeMail(const MailDraft& draft) override;
    bool ScheduleNotification(std::string_view message, float secondsFromNow) override;
    bool ClearNotifications() override;
    bool StartCrashReporter(const CrashReporterSetup& setup) override;
    bool ReportHandledError(std::string_view description) override;
    bool LeaveBreadcrumb(std::string_view message) override;
    bool OpenAddress(std::string_view address) override;
    std::string DefaultLocale() override;
    std::uint64_t MemoryInUse() const override;

    /// The crash reporter's breadcrumbs, oldest first, at most as many as it was started to keep.
    std::vector<std::string> Breadcrumbs() const;

    /// Opens a file of the persistent-data folder (a path below it, or the full path) in the desktop's editor for
    /// it, making it empty first when it does not exist yet; true when the opener started (a failure after that is
    /// logged). What the activity's
    /// save method names needs no doing here: the editor saves the file in place.
    bool EditFile(std::string_view filename);

    DesktopNotifications& Notifications() { return *mNotifications; }

    /// The profile's locale as the SDK last heard it (setLocale), "xx-YY".
    std::string ProfileLocale() const;

    /// The user-state event that a sign-in check sends, as the SDK's JSON text.
    static std::string UserStateEvent(const std::string* currentProfileId, const std::string* previousProfileId,
                                      std::string_view locale);

private:
    using Method = std::function<std::optional<JavaValue>(std::string_view method, JavaArgs args)>;

    JavaObject Register(std::string className, Method method);
    JavaObject MakeSdk();
    JavaObject MakeLocale(std::string locale);
    JavaObject MakeCrashReporterConfig();
    std::optional<JavaValue> CallSdk(std::string_view method, JavaArgs args);
    std::optional<JavaValue> CallActivity(std::string_view method, JavaArgs args);
    void SendUserState();

    struct Entry {
        std::string className;
        Method method;
    };

    Settings mSettings;
    mutable std::mutex mMutex;
    std::unordered_map<std::int64_t, Entry> mObjects;
    std::int64_t mNextHandle = 1;
    JavaObject mActivity;
    JavaObject mSdkCallback;
    std::string mProfileLocale;
    bool mSentProfile = false;
    std::optional<CrashReporterSetup> mCrashReporter;
    std::deque<std::string> mBreadcrumbs;
    std::unique_ptr<DesktopNotifications> mNotifications;
};

}  // namespace engine
