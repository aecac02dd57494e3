/*
 * Queues messages with a due time, shows them through notify-send and closes shown ones through
 * gdbus. Schedule and ClearAll only change lists under one mutex and wake a lazily started thread,
 * whose loop calls DeliverDue once something is due or must be closed. With a clock in the
 * settings no thread exists, and the caller drives DeliverDue itself. Programs run with the mutex
 * released, so scheduling and clearing don't wait for them; a counter of clearings catches a
 * clearing that falls within a showing.
 */
#include "engine/platform/DesktopNotifications.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/Log.h"
#include "engine/platform/ChildProcess.h"

namespace engine {
namespace {

constexpr float cLongestDelaySeconds = 365.0f * 24.0f * 60.0f * 60.0f;

constexpr const char* cServiceName = "org.freedesktop.Notifications";
constexpr const char* cServicePath = "/org/freedesktop/Notifications";
constexpr const char* cCloseCall = "org.freedesktop.Notifications.CloseNotification";

// NaN is tested first because clamp would pass it through: its comparisons with NaN are all false.
// So -3 and NaN give no delay, 2.5 gives two and a half seconds, and 1e12 is cut to 31,536,000
// seconds.
std::chrono::steady_clock::duration DelayOf(float secondsFromNow) {
    // NaN and the past both mean now; a float past a year would overflow the clock's ticks. Counted in double, so
    // that the longest delay turns into ticks exactly.
    const float seconds = std::isnan(secondsFromNow) ? 0.0f : std::clamp(secondsFromNow, 0.0f, cLongestDelaySeconds);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

/// The first line of what a program wrote, for a log line.
std::string FirstLine(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "no message" : line;
}

/// Runs a program to its end; true when it ended well. Otherwise logs why, under the activity method's name.
bool RunLogged(std::string_view method, const std::vector<std::string>& command, std::string* output) {
    // The command must not be empty, since its front is the program. The output is handed over
    // only on success, and a program that can't be started counts as a failure instead of throwing
    // into the delivering thread.
    try {
        ChildProcess::Outcome outcome = ChildProcess::RunToEnd(command.front(), {command.begin() + 1, command.end()});
        if (outcome.exitCode == 0) {
            if (output) *output = std::move(outcome.output);
            return true;
        }
        Log::Warning("{} failed: {} ended with {} ({})", method, command.front(), outcome.exitCode,
                     FirstLine(outcome.error));
    } catch (const std::system_error& failure) {
        Log::Warning("{} failed: {} could not be started ({})", method, command.front(), failure.code().message());
    }
    return false;
}

/// The id that notify-send printed; 0, which the service never hands out, when there is none.
std::uint32_t ParseId(const std::string& output) {
    std::uint32_t id = 0;
    const char* begin = output.data();
    // Parsing stops at the first non-digit, so "42\n" gives 42. Text without a leading digit, or a
    // number past 32 bits such as 4294967296, gives 0.
    const auto [end, error] = std::from_chars(begin, begin + output.size(), id);
    return error == std::errc() && end != begin ? id : 0;
}

}  // namespace

DesktopNotifications::DesktopNotifications(Settings settings) : mSettings(std::move(settings)) {}

DesktopNotifications::~DesktopNotifications() {
    std::size_t dropped = 0;
    {
        std::lock_guard lock(mMutex);
        // Set under the mutex, so that Run can't miss it between testing the flag and going to
        // sleep.
        mStopping = true;
        dropped = mWaiting.size();
    }
    mWake.notify_all();
    // Joined with the mutex released, because the thread must take it again before it can leave
    // its loop.
    if (mThread.joinable()) mThread.join();
    if (dropped > 0) Log::Info("{} local notifications still waiting are dropped with the game", dropped);
}

DesktopNotifications::TimePoint DesktopNotifications::Now() const {
    return mSettings.clock ? mSettings.clock() : std::chrono::steady_clock::now();
}

void DesktopNotifications::Schedule(std::string message, float secondsFromNow) {
    const TimePoint due = Now() + DelayOf(secondsFromNow);
    {
        std::lock_guard lock(mMutex);
        mWaiting.push_back({due, mNextOrder++, std::move(message)});
    }
    // Called after the block above has released the mutex, which StartThreadOnce locks itself.
    StartThreadOnce();
    mWake.notify_all();
}

void DesktopNotifications::ClearAll() {
    bool anyToClose = false;
    {
        std::lock_guard lock(mMutex);
        mWaiting.clear();
        // Appended, since ids from an earlier clearing may still wait to be closed.
        mToClose.insert(mToClose.end(), mShown.begin(), mShown.end());
        mShown.clear();
        // Counted even when nothing was shown: a notify-send may be running whose id is not in the
        // list yet.
        ++mClearings;
        anyToClose = !mToClose.empty();
    }
    // Closing talks to the service: the delivering side does it, never the caller's frame.
    if (!anyToClose) return;
    StartThreadOnce();
    mWake.notify_all();
}

// The caller holds the mutex. With messages due at 5, 3 and 9 and now at 5, it returns those of 3
// and 5 and leaves 9; equal times keep the order of scheduling.
std::vector<std::string> DesktopNotifications::TakeDue(TimePoint now) {
    std::vector<std::string> due;
    std::stable_sort(mWaiting.begin(), mWaiting.end(), [](const Waiting& a, const Waiting& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    const auto firstLater =
        std::find_if(mWaiting.begin(), mWaiting.end(), [now](const Waiting& waiting) { return waiting.due > now; });
    for (auto it = mWaiting.begin(); it != firstLater; ++it) due.push_back(std::move(it->message));
    mWaiting.erase(mWaiting.begin(), firstLater);
    return due;
}

void DesktopNotifications::DeliverDue() {
    std::vector<std::uint32_t> toClose;
    std::vector<std::string> due;
    {
        std::lock_guard lock(mMutex);
        toClose.swap(mToClose);
        due = TakeDue(Now());
    }
    for (const std::uint32_t id : toClose) Close(id);
    for (const std::string& message : due) Show(message);
}

void DesktopNotifications::Show(const std::string& message) {
    std::uint64_t clearingsBefore = 0;
    {
        std::lock_guard lock(mMutex);
        clearingsBefore = mClearings;
    }
    // "--" ends the options: a message that starts with a dash is still the message.
    const std::vector<std::string> command{std::string(cShowProgram), "--app-name=" + mSettings.appName, "--print-id",
                                           "--", message};
    std::string output;
    if (!RunLogged(cCreateMethod, command, &output)) return;
    const std::uint32_t id = ParseId(output);
    if (id == 0) return;

    bool clearedMeanwhile = false;
    {
        std::lock_guard lock(mMutex);
        clearedMeanwhile = mClearings != clearingsBefore;
        if (!clearedMeanwhile) mShown.push_back(id);
    }
    // The clearing could not see this id. If the count went from 4 to 5 while notify-send ran, the
    // notification is closed here and never enters the shown list.
    if (clearedMeanwhile) Close(id);
}

void DesktopNotifications::Close(std::uint32_t id) {
    const std::vector<std::string> command{
        std::string(cBusProgram), "call",       "--session", "--dest",   cServiceName,
        "--object-path",          cServicePath, "--method",  cCloseCall, "uint32 " + std::to_string(id)};
    // The result is ignored: the id has already left the lists, so a failed close is logged but
    // not tried again.
    RunLogged(cClearAllMethod, command, nullptr);
}

void DesktopNotifications::StartThreadOnce() {
    if (mSettings.clock) return;
    std::lock_guard lock(mMutex);
    // Tested under the mutex, so that two callers at once can't both start a thread.
    if (mThread.joinable() || mStopping) return;
    mThread = std::thread([this] { Run(); });
}

void DesktopNotifications::Run() {
    std::unique_lock lock(mMutex);
    while (!mStopping) {
        const TimePoint now = Now();
        const bool work = !mToClose.empty() || std::any_of(mWaiting.begin(), mWaiting.end(),
                                                           [now](const Waiting& w) { return w.due <= now; });
        if (work) {
            lock.unlock();
            DeliverDue();
            lock.lock();
            // The lists may have changed while the mutex was released, so everything is looked at
            // afresh before sleeping.
            continue;
        }
        if (mWaiting.empty()) {
            mWake.wait(lock);
            continue;
        }
        const auto earliest = std::min_element(mWaiting.begin(), mWaiting.end(),
                                               [](const Waiting& a, const Waiting& b) { return a.due < b.due; });
        mWake.wait_until(lock, earliest->due);
    }
}

std::size_t DesktopNotifications::WaitingCount() const {
    std::lock_guard lock(mMutex);
    return mWaiting.size();
}

// Returns a copy. An id stays listed until ClearAll, even when the player has dismissed the
// notification, as nothing here listens for that.
std::vector<std::uint32_t> DesktopNotifications::ShownIds() const {
    std::lock_guard lock(mMutex);
    return mShown;
}

}  // namespace engine
