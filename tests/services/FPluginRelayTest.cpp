/*
 * Exercises the relay that turns frame updates and application messages into saves, log lines and
 * link handling, then the services object that runs actions on the main thread and work on a few
 * worker threads. Saves are only marked at first and written by a later update, so the tests step
 * frames between the mark and the check. Messages such as pause or a custom link are played by
 * calling the relay's methods directly.
 */
#include <gtest/gtest.h>

#include "services/links/FCustomLinks.h"
#include "support/ShellFixture.h"
#include "support/WaitUntilDone.h"

namespace game {
namespace {

using testing_support::FakeSaves;

class FPluginRelayTest : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        FApp::PlayerData = std::make_unique<testing_support::FakePlayerData>("A");
    }
};

// The second frame shows that the write clears the mark: three marks and two updates still give
// one write.
TEST_F(FPluginRelayTest, MarksWithinAFrameMakeOneWriteInTheNextUpdate) {
    for (int i = 0; i < 3; ++i) Saves.SavePlayerState();
    EXPECT_TRUE(Saves.Writes.empty());
    StepFrames(2);
    ASSERT_EQ(Saves.Writes.size(), 1u);
    EXPECT_FALSE(Saves.Writes[0].blocking);
}

// The mark outlives the hold. Three held frames write nothing, and the first free frame writes
// once without a new mark.
TEST_F(FPluginRelayTest, NothingIsWrittenWhileAProfileChangeHoldsItsState) {
    Saves.SavePlayerState();
    FApp::HandlingUserStateChange = true;
    StepFrames(3);
    EXPECT_TRUE(Saves.Writes.empty());
    FApp::HandlingUserStateChange = false;
    StepFrames(1);
    EXPECT_EQ(Saves.Writes.size(), 1u);
}

TEST_F(FPluginRelayTest, NothingIsWrittenWithoutTheApplicationObject) {
    Saves.SavePlayerState();
    FApp::Instance.reset();
    StepFrames(2);
    EXPECT_TRUE(Saves.Writes.empty());
}

TEST_F(FPluginRelayTest, PauseWritesAtOnceAndResumeOnlyLogsBeforeInitIsComplete) {
    // No frame is stepped here: a pause writes inside the call and blocks, unlike a marked save,
    // which waits for the update.
    FPluginRelay::Instance()->OnApplicationPause(true);
    ASSERT_EQ(Saves.Writes.size(), 1u);
    EXPECT_TRUE(Saves.Writes[0].blocking);
    FPluginRelay::Instance()->OnApplicationPause(false);
    EXPECT_EQ(mLog->CountContaining("FApp.DidBecomeActive"), 1u);

    FApp::PostInit(false);
    EXPECT_TRUE(FApp::InitComplete);
    EXPECT_EQ(mLog->CountContaining("mInitComplete=True, HalcyonSdkManager.HaveCurrentProfile=False"), 1u);
    EXPECT_EQ(FApp::TimeUserMultitaskedOut, FApp::Clock::time_point::max());
}

TEST_F(FPluginRelayTest, FocusAndQuitAreRecorded) {
    FPluginRelay::Instance()->OnApplicationFocus(true);
    EXPECT_TRUE(FPluginRelay::HasFocus());
    FPluginRelay::Instance()->OnApplicationQuit();
    EXPECT_TRUE(FPluginRelay::IsAppShuttingDown);
}

TEST_F(FPluginRelayTest, TheConfigurationSavedMessageReadsEverySourceAgain) {
    // The value reaches FConfig through the message alone; no other reload is asked for.
    WriteAsset("GameConfig.txt", "LogFileOn=1");
    FPluginRelay::Instance()->FAppConfigSaved("ignored");
    EXPECT_TRUE(FConfig::LogFileOn);
    EXPECT_EQ(mLog->CountContaining("plugin relay FAppConfigSaved"), 1u);
}

TEST_F(FPluginRelayTest, LinksSentToTheRelayWaitUntilStartUpIsComplete) {
    // The pending links are static, so they are emptied before and after, to keep other tests'
    // links out and this one's from staying behind.
    FCustomLinks::Reset();
    FPluginRelay::Instance()->HandleCustomURL("meridian://Shop/1");
    EXPECT_EQ(FCustomLinks::PendingURLs(), std::vector<std::string>{"meridian://Shop/1"});
    // Completing start-up is what hands over the waiting link and empties the list.
    FPluginRelay::AppInitComplete();
    EXPECT_TRUE(FCustomLinks::PendingURLs().empty());
    EXPECT_EQ(mLog->CountContaining("HandleCustomURL: meridian://Shop/1"), 1u);
    FCustomLinks::Reset();
}

TEST(FPluginRelayNamesTest, SavegameNamesPutTheDayBeforeTheMonth) {
    // tm_year counts from 1900 and tm_mon from 0, so this is 3 April 2024. The day comes out as
    // "03", the month after it as an unpadded "4", and the 42 milliseconds as "042".
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 3;
    local.tm_mday = 3;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    EXPECT_EQ(FPluginRelay::GetSavegameName("Save", local, 42), "Save_2024-03-4.09-05-07.042");
}

class FKilnServicesTest : public testing_support::ShellFixture {};

// A coroutine that notes the frame on which it resumes. The item lives in the coroutine's own
// frame and so lasts across the wait, while the target of resumedOnFrame belongs to the caller and
// must outlive the task.
engine::Task WaitForWork(std::function<void()> work, int* resumedOnFrame) {
    FWaitForWorkQueueItem item(std::move(work));
    auto done = item.Wait();
    co_await done;
    *resumedOnFrame = static_cast<int>(engine::Time::FrameCount());
}

TEST_F(FKilnServicesTest, ActionsFromOtherThreadsRunOnTheMainThreadInTheNextUpdate) {
    std::vector<std::string> ran;
    std::thread worker([&ran] {
        FKilnServices::ExecuteOnMainThread([&ran] {
            ran.push_back("first");
            // Queued during the update: runs in the same one.
            FKilnServices::ExecuteOnMainThread([&ran] { ran.push_back("second"); });
        });
    });
    // After the join the action is surely queued, so an empty list proves that the worker did not
    // run it itself.
    worker.join();
    EXPECT_TRUE(ran.empty());
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(FKilnServicesTest, AWaitOnWorkResumesNoEarlierThanTheNextFrame) {
    // -1 means not resumed yet, as frame counts are not negative. Even empty work must not resume
    // within the starting frame.
    int resumed = -1;
    const int started = static_cast<int>(engine::Time::FrameCount());
    FKilnServices::Instance()->StartTask(WaitForWork([] {}, &resumed));
    ASSERT_TRUE(testing_support::WaitUntilDone([&resumed] { return resumed >= 0; }, [this] { StepFrames(1); }));
    EXPECT_GT(resumed, started);
}

TEST_F(FKilnServicesTest, AtMostFourItemsRunAtOnce) {
    std::atomic<int> running = 0;
    std::atomic<int> most = 0;
    std::atomic<int> finished = 0;
    // One more than the four workers, so that one item has to wait for a free thread.
    constexpr int cItems = 5;
    for (int i = 0; i < cItems; ++i) {
        FKilnServices::WorkQueue().DoWork(
            [&] {
                const int now = ++running;
                int seen = most;
                // Raises most to now unless another thread has already stored more. A failed
                // exchange reloads seen, so the loop compares with the newest value and ends once
                // most is at least now.
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                // Holds the thread long enough for the items to overlap; instant items might run
                // one after another and prove nothing.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                --running;
            },
            [&finished] { ++finished; });
    }
    // Once all five have finished, none can still raise most.
    ASSERT_TRUE(testing_support::WaitUntilDone([&finished] { return finished == cItems; }, [this] { StepFrames(1); }));
    EXPECT_LE(most, FKilnServices::cWorkerThreads);
}

}  // namespace
}  // namespace game
