#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// The game's local notifications on a Linux desktop, shown by the desktop's notification service. A notification
/// waits here until its time comes, then notify-send hands it to the service; clearing forgets those still waiting
/// and closes the shown ones through the service's CloseNotification call. A desktop keeps no alarms for a program
/// that has ended, so whatever still waits when the game closes is dropped. Failures are logged under the name of
/// the phone activity's method that asked for the work.
class DesktopNotifications {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    struct Settings {
        /// The name the service shows the notifications under.
        std::string appName = "Meridian";
        /// Null: the steady clock, and a thread of its own, started with the first notification, delivers each
        /// when it is due. Given: no thread; whoever steps the clock calls DeliverDue.
        Clock clock;
    };

    /// The phone activity's methods that this answers.
    static constexpr std::string_view cCreateMethod = "notificationCreate";
    static constexpr std::string_view cClearAllMethod = "notificationClearAll";
    static constexpr std::string_view cShowProgram = "notify-send";
    static constexpr std::string_view cBusProgram = "gdbus";

    explicit DesktopNotifications(Settings settings);
    /// Stops the delivering thread; a program it is running is waited for.
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    /// Shows the message after that many seconds (at once for none or fewer, at most a year ahead).
    void Schedule(std::string message, float secondsFromNow);
    /// Forgets the waiting notifications and closes the shown ones.
    void ClearAll();
    /// Closes what ClearAll left to close, then shows every notification that is due, in order of time.
    void DeliverDue();

    std::size_t WaitingCount() const;
    /// The service's ids of the notifications shown and not yet closed.
    std::vector<std::uint32_t> ShownIds() const;

private:
    struct Waiting {
        TimePoint due;
        std::uint64_t order = 0;
        std::string message;
    };

    TimePoint Now() const;
    void StartThreadOnce();
    void Run();
    std::vector<std::string> TakeDue(TimePoint now);
    void Show(const std::string& message);
    void Close(std::uint32_t id);

    Settings mSettings;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::vector<Waiting> mWaiting;
    std::vector<std::uint32_t> mShown;
    std::vector<std::uint32_t> mToClose;
    std::uint64_t mNextOrder = 0;
    /// Counts the clearings, so that a notification shown while one happened is closed after it.
    std::uint64_t mClearings = 0;
    bool mStopping = false;
    std::thread mThread;
};

}  // namespace engine
