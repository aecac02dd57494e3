/*
 * Checks when notifications are shown and how they are closed again, by running real child
 * processes against shell scripts that stand in for notify-send and gdbus. Each script appends its
 * call to a file in a temporary folder and prints a prepared answer; the id printed for a shown
 * notification is the one later sent to close it. In the fixture's tests time moves only through
 * StepAndDeliver, which also delivers on the calling thread, while the last test uses the class's
 * own thread and the real clock.
 */
#include "engine/platform/DesktopNotifications.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/platform/DesktopHost.h"
#include "support/CapturedLog.h"
#include "support/TempFolder.h"

namespace {

using engine::DesktopNotifications;
using engine::JavaValue;
using namespace std::chrono_literals;

/// A stand-in for the desktop's notification service: notify-send and gdbus scripts on the test's own PATH, which
/// write down each call, one line of "|"-joined words, and answer as told. The real programs are never reached.
class FakeNotificationService {
public:
    // The old PATH is saved before it is replaced, with an empty string for an unset one, because
    // std::string cannot be built from a null pointer.
    FakeNotificationService() : mOldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        // Each call is a new process, so the counter lives in a file. It starts from 40, so the
        // first notification gets id 41 and the next 42.
        Answer(DesktopNotifications::cShowProgram,
               "n=$(cat count 2>/dev/null || echo 40); n=$((n+1)); "
               "echo $n > count; echo $n");
        Answer(DesktopNotifications::cBusProgram, "echo '()'");
        // The folder becomes the whole PATH, so a program taken out of it is not found anywhere
        // else.
        setenv("PATH", mFolder.Path().c_str(), 1);
    }
    ~FakeNotificationService() { setenv("PATH", mOldPath.c_str(), 1); }

    /// Makes the program answer with this shell text after writing its call down.
    void Answer(std::string_view program, std::string_view answer) {
        const std::string script = "#!/bin/sh\nPATH=/usr/bin:/bin\ncd '" + mFolder.Path().string() +
                                   "'\n{ printf '%s' \"$(basename \"$0\")\"; for a in \"$@\"; do printf '|%s' "
                                   "\"$a\"; done; printf '\\n'; } >> calls\n" +
                                   std::string(answer) + "\n";
        const auto path = mFolder.Write(program, script);
        // Without the execute permission the script could not be started as a program.
        chmod(path.c_str(), 0755);
    }
    void Remove(std::string_view program) { std::filesystem::remove(mFolder.Path() / program); }

    // Before the first call there is no file; getline then fails at once and the list is empty.
    std::vector<std::string> Calls() const {
        std::ifstream file(mFolder.Path() / "calls");
        std::vector<std::string> calls;
        for (std::string line; std::getline(file, line);) calls.push_back(line);
        return calls;
    }

private:
    testing_support::TempFolder mFolder{"notify"};
    std::string mOldPath;
};

// The complete line the gdbus script writes when the first notification is closed. The id carries
// its D-Bus type, uint32, inside the same word.
const std::string cClose41 =
    "gdbus|call|--session|--dest|org.freedesktop.Notifications|--object-path|"
    "/org/freedesktop/Notifications|--method|"
    "org.freedesktop.Notifications.CloseNotification|uint32 41";

/// The desktop host with a clock the test steps; nothing is delivered until the test says so.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    DesktopNotificationsTest() : mHost(MakeSettings()) {}

    engine::DesktopHost::Settings MakeSettings() {
        engine::DesktopHost::Settings settings;
        settings.launcher = [](const std::vector<std::string>&) { return false; };
        settings.notifications.clock = [this] { return mNow; };
        return settings;
    }

    /// As the game's notifications ask for it: through the activity's Java method.
    void Create(const std::string& message, float seconds) {
        const JavaValue args[] = {message, seconds};
        ASSERT_TRUE(mHost.Call(mHost.CurrentActivity(), DesktopNotifications::cCreateMethod, args));
    }
    void ClearAll() { ASSERT_TRUE(mHost.Call(mHost.CurrentActivity(), DesktopNotifications::cClearAllMethod, {})); }
    // Moves the clock first, then delivers everything that has become due by the new time.
    void StepAndDeliver(std::chrono::milliseconds step) {
        mNow += step;
        mHost.Notifications().DeliverDue();
    }

    // The order of these members matters: PATH and the time are ready before mHost is built, and
    // mHost is destroyed before either of them goes.
    FakeNotificationService mService;
    DesktopNotifications::TimePoint mNow{};
    engine::DesktopHost mHost;
};

TEST_F(DesktopNotificationsTest, ANotificationIsShownWhenItsTimeComesWithItsWordsAsTheyAre) {
    // Starts like an option and holds a command substitution, quotes and a pipe. All of it has to
    // arrive as plain text.
    const std::string tricky = "-u critical \"$(touch pwned)\"; 'quoted' | piped";
    Create("The ferry leaves at dawn", 30.0f);
    Create(tricky, 0.0f);
    StepAndDeliver(0ms);
    // One millisecond short of 30 seconds, so the ferry still waits. The next step reaches exactly
    // 30 seconds, which already counts as due.
    StepAndDeliver(29'999ms);
    EXPECT_EQ(mHost.Notifications().WaitingCount(), 1u);
    StepAndDeliver(1ms);

    // The order is by due time, not by creation: the tricky one was made second but was due at
    // once. The lone "--" ends the options, so its leading "-u" is read as text.
    EXPECT_EQ(mService.Calls(), (std::vector<std::string>{
                                    "notify-send|--app-name=Meridian|--print-id|--|" + tricky,
                                    "notify-send|--app-name=Meridian|--print-id|--|The ferry leaves at dawn",
                                }));
    EXPECT_EQ(mHost.Notifications().ShownIds(), (std::vector<std::uint32_t>{41, 42}));
    // Had a shell run the words, the touch inside them would have left this file in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopNotificationsTest, ClearingForgetsTheWaitingAndClosesTheShown) {
    Create("Shown", 1.0f);
    Create("Still waiting", 60.0f);
    StepAndDeliver(1s);
    ClearAll();
    EXPECT_EQ(mHost.Notifications().WaitingCount(), 0u);
    EXPECT_TRUE(mHost.Notifications().ShownIds().empty());
    // Two minutes go past the 60 seconds of the waiting one, so had clearing missed it, it would
    // appear as a third call.
    StepAndDeliver(2min);

    const std::vector<std::string> calls = mService.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], cClose41);

    // Nothing shown since: clearing again asks the service for nothing.
    ClearAll();
    StepAndDeliver(1s);
    EXPECT_EQ(mService.Calls().size(), 2u);
}

TEST_F(DesktopNotificationsTest, OddDelaysAreShownAtOnceOrWithinAYear) {
    Create("past", -5.0f);
    Create("not a number", std::nanf(""));
    // 1e30 seconds is far beyond what a 64-bit count of clock ticks can hold, so the delay has to
    // be limited before it is converted.
    Create("far future", 1e30f);
    StepAndDeliver(0ms);
    // The negative delay and the NaN are both treated as due now; the third comes within the 365
    // days stepped below.
    EXPECT_EQ(mService.Calls().size(), 2u);
    StepAndDeliver(std::chrono::duration_cast<std::chrono::milliseconds>(24h * 365));
    EXPECT_EQ(mService.Calls().size(), 3u);
}

TEST_F(DesktopNotificationsTest, EachFailureIsLoggedUnderTheActivitysMethod) {
    testing_support::CapturedLog log;
    // The script's error output ends up in brackets in the log message, after the exit code.
    mService.Answer(DesktopNotifications::cShowProgram, "echo 'Could not connect: No such file' >&2; exit 1");
    Create("No service", 0.0f);
    StepAndDeliver(0ms);
    EXPECT_EQ(log.CountContaining("notificationCreate failed: notify-send ended with 1 (Could not connect: No such "
                                  "file)"),
              1u);
    // A failed show has no id, so nothing may be kept for closing later.
    EXPECT_TRUE(mHost.Notifications().ShownIds().empty());

    mService.Remove(DesktopNotifications::cShowProgram);
    Create("No program", 0.0f);
    StepAndDeliver(0ms);
    EXPECT_EQ(log.CountContaining("notificationCreate failed: notify-send could not be started (No such file or "
                                  "directory)"),
              1u);

    // A fixed id in place of the counter, so that the close call can be compared with cClose41.
    mService.Answer(DesktopNotifications::cShowProgram, "echo 41");
    mService.Answer(DesktopNotifications::cBusProgram, "echo 'No such interface' >&2; exit 1");
    Create("Shown", 0.0f);
    StepAndDeliver(0ms);
    ClearAll();
    StepAndDeliver(0ms);
    EXPECT_EQ(log.CountContaining("notificationClearAll failed: gdbus ended with 1 (No such interface)"), 1u);
    EXPECT_EQ(mService.Calls().back(), cClose41);
}

TEST(DesktopNotificationsThreadTest, ItsOwnThreadDeliversAndStopsWithoutWaitingForLaterOnes) {
    FakeNotificationService service;
    testing_support::CapturedLog log;
    {
        DesktopNotifications notifications({});
        // The later one is scheduled first, so showing "Now" also proves that the thread does not
        // simply work in the order of scheduling.
        notifications.Schedule("Later", 3600.0f);
        notifications.Schedule("Now", 0.0f);
        // The thread delivers in its own time: wait for it, within a bound far above a fork and a script.
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (notifications.ShownIds().empty() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(5ms);
        EXPECT_EQ(notifications.ShownIds(), std::vector<std::uint32_t>{41});
        EXPECT_EQ(notifications.WaitingCount(), 1u);
    }
    // Read after the block, when the destructor has finished: it dropped the notification due in
    // an hour instead of showing it or waiting for it.
    EXPECT_EQ(service.Calls(), std::vector<std::string>{"notify-send|--app-name=Meridian|--print-id|--|Now"});
    EXPECT_EQ(log.CountContaining("1 local notifications still waiting are dropped with the game"), 1u);
}

}  // namespace
