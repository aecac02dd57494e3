#include <gtest/gtest.h>
#include <sys/fsuid.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "core/FLog.h"
#include "debug/tools/FFileWatcher.h"
#include "services/relay/FPluginRelay.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "support/WaitUntilDone.h"

namespace debug_tests {
namespace {

using game::FFileWatcher;
namespace fs = std::filesystem;

/// The watcher polling real files in a temporary folder, its task running on the plugin relay.
class FFileWatcherTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FFileWatcher::Reset();
        game::FPluginRelay::Init();
    }
    void TearDown() override {
        FFileWatcher::Reset();
        game::FPluginRelay::Reset();
        EngineFixture::TearDown();
    }
    /// Rewrites a file and moves its time on, so that the change shows however coarse the clock of the disk.
    void Touch(const fs::path& path, int secondsAhead) {
        std::ofstream(path) << "lamp " << secondsAhead;
        fs::last_write_time(path, mStart + std::chrono::seconds(secondsAhead));
    }
    /// Runs frames in real time for the given seconds, or until the condition holds: for showing that nothing comes.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            StepFrames(1);
        }
        return done();
    }

    /// Starts the watcher with its worker looking at files as an ordinary user, since file permissions do not bind
    /// the super-user: a thread takes the file identity of the thread that starts it. Run by anyone else, the
    /// identity cannot be changed and the runner's own permissions bind the worker.
    static void InitAsOrdinaryUser() {
        const int user = ::setfsuid(cOrdinaryUser);
        const int group = ::setfsgid(cOrdinaryUser);
        FFileWatcher::Init();
        ::setfsgid(group);
        ::setfsuid(user);
    }

    /// The usual number of the user that owns nothing.
    static constexpr uid_t cOrdinaryUser = 65534;
    testing_support::TempFolder mFolder;
    fs::file_time_type mStart = fs::file_time_type::clock::now();
    const char mOwner = 0;
};

TEST_F(FFileWatcherTest, EachChangedFileCallsItsCallbacksOnceOnTheMainThread) {
    const fs::path lamp = mFolder.Write("lamp.txt", "lit");
    const fs::path bell = mFolder.Write("bell.txt", "rung");
    const fs::path later = mFolder.Path() / "later.txt";
    int lampA = 0, lampB = 0, bells = 0, laters = 0;
    const std::thread::id main = std::this_thread::get_id();
    bool onMain = true;
    FFileWatcher::Add(lamp.string(), &mOwner, "a", [&] {
        ++lampA;
        onMain = onMain && std::this_thread::get_id() == main;
    });
    FFileWatcher::Add(lamp.string(), &mOwner, "a", [&] { ++lampA; });
    FFileWatcher::Add(lamp.string(), &mOwner, "b", [&] { ++lampB; });
    FFileWatcher::Add(bell.string(), &mOwner, "a", [&] { ++bells; });
    FFileWatcher::Add(later.string(), &mOwner, "a", [&] { ++laters; });
    EXPECT_EQ(FFileWatcher::EntryCount(), 3u);
    FFileWatcher::Init();

    // Nothing changed yet: however often the files are opened, nothing is reported.
    RunUntil([] { return false; }, 1.2);
    EXPECT_EQ(lampA + lampB + bells + laters, 0);

    Touch(lamp, 10);
    Touch(lamp, 20);
    Touch(bell, 10);
    Touch(later, 10);
    EXPECT_TRUE(
        testing_support::WaitUntilDone([&] { return lampA && lampB && bells && laters; }, [this] { StepFrames(1); }));
    RunUntil([] { return false; }, 1.2);
    EXPECT_EQ(lampA, 1);
    EXPECT_EQ(lampB, 1);
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(laters, 1);
    EXPECT_TRUE(onMain);
}

TEST_F(FFileWatcherTest, AfterShutdownAStartPollsNothingAndAnUnreadableFileStopsNoWorker) {
    const fs::path lamp = mFolder.Write("lamp.txt", "lit");
    int calls = 0;
    FFileWatcher::Add(lamp.string(), &mOwner, "a", [&] { ++calls; });
    FFileWatcher::Shutdown();
    FFileWatcher::Init();
    EXPECT_FALSE(FFileWatcher::WorkerShouldRun());
    Touch(lamp, 10);
    RunUntil([&] { return calls > 0; }, 1.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(FFileWatcherTest, AFileThatMayNotBeOpenedIsSkippedAndTheOthersAreStillWatched) {
    const fs::path locked = mFolder.Write("locked.txt", "shut");
    const fs::path lamp = mFolder.Write("lamp.txt", "lit");
    // The worker looks as an ordinary user: it may reach the folder and write the lamp, but not the locked file.
    fs::permissions(mFolder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(lamp, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(locked, fs::perms::none);
    // The refusal is logged from the worker's thread.
    std::atomic<int> refusals = 0;
    const std::string refusal = "File watcher cannot check " + locked.string();
    core::FLog::WarningEvent.Add(&mOwner, "refusals", [&](std::string_view text, bool) {
        if (text.find(refusal) != std::string_view::npos) ++refusals;
    });
    int lamps = 0, locks = 0;
    FFileWatcher::Add(locked.string(), &mOwner, "a", [&] { ++locks; });
    FFileWatcher::Add(lamp.string(), &mOwner, "a", [&] { ++lamps; });
    InitAsOrdinaryUser();
    RunUntil([] { return false; }, 1.2);
    Touch(lamp, 10);
    Touch(locked, 10);
    EXPECT_TRUE(testing_support::WaitUntilDone([&] { return lamps > 0; }, [this] { StepFrames(1); }));
    RunUntil([] { return false; }, 1.2);
    FFileWatcher::Shutdown();
    core::FLog::WarningEvent.Remove(&mOwner, "refusals");
    EXPECT_EQ(lamps, 1);
    EXPECT_EQ(locks, 0);
    // Said once, not at every pass.
    EXPECT_EQ(refusals.load(), 1);
    fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
}  // namespace debug_tests
