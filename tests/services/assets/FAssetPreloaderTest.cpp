/*
 * Checks the two halves of the preloader: a record that maps asset paths to loaded objects, weakly
 * or strongly, and a queue of loads waiting to be started. The queue moves only when a test calls
 * UpdateQueue, and StepFrames gives the engine its frames, so a test decides when a load starts
 * and when it may finish. A finished load leaves the queue and enters the record, which later
 * lookups and queue calls consult first. Both halves are static state, reached through the class
 * and not through an instance.
 */
#include "services/assets/FAssetPreloader.h"

#include <gtest/gtest.h>

#include <chrono>

#include "services/assets/AssetCatalogueFixture.h"
#include "services/assets/FAssetLoadResultUnion.h"
#include "services/assets/FQueuedAssetReqest.h"
#include "support/WaitUntilDone.h"

namespace {

using engine::ResourceKind;
using game::FAssetPreloader;
using eState = game::FQueuedAssetReqest::eState;

class FAssetPreloaderTest : public testing_support::AssetCatalogueFixture {
protected:
    // Copies the states in queue order, so one comparison checks the length, the order and the
    // states together. A request that has left the queue has no element here.
    std::vector<eState> States() const {
        std::vector<eState> states;
        for (const auto& request : FAssetPreloader::Queue()) states.push_back(request->State);
        return states;
    }
};

TEST_F(FAssetPreloaderTest, TheRecordKeepsTheFirstLiveObjectOfAPathAndSaysSo) {
    // The counts below read log lines, so logging is switched on before the first registration.
    FAssetPreloader::Log = true;
    auto first = engine::TextAsset::Create("first");
    auto second = engine::TextAsset::Create("second");
    FAssetPreloader::RegisterLoaded("Data/A", first.Get(), false);
    FAssetPreloader::RegisterLoaded("Data/A", first.Get(), false);
    // A different object under a live path is reported as a duplicate and dropped. The request for
    // a strong link (true) goes with it, because the first object is still alive.
    FAssetPreloader::RegisterLoaded("Data/A", second.Get(), true);
    EXPECT_EQ(FAssetPreloader::GetPreloaded("Data/A"), first.Get());
    EXPECT_EQ(Lines().CountContaining("Already have same ref for: Data/A"), 1u);
    EXPECT_EQ(Lines().CountContaining("Duplicate loading of asset: Data/A"), 1u);
    EXPECT_EQ(FAssetPreloader::GetPreloaded("data/a"), nullptr) << "the record's paths are exact";

    // Weak: once the object is gone the record is dead, and the next object takes its place.
    first = nullptr;
    // Only the record's weak link is left after the handle is cleared, and a frame is run before
    // the object is expected to be gone.
    StepFrames(1);
    EXPECT_EQ(FAssetPreloader::GetPreloaded("Data/A"), nullptr);
    EXPECT_EQ(Lines().CountContaining("GetPreloaded weak reference not alive:"), 1u);
    FAssetPreloader::RegisterLoaded("Data/A", second.Get(), true);
    EXPECT_TRUE(FAssetPreloader::Record("Data/A")->KeepsAlive());
}

TEST_F(FAssetPreloaderTest, PreloadedAssetsStayUntilTheStrongLinksAreCleared) {
    WriteAsset("Data/Kept.txt", "kept");
    core::FConfigCore::AssetJITPreload = false;
    // The handle returned by PreloadAsset dies at the end of this statement and the test keeps
    // just a weak one, so only the record can hold the object through the next frame.
    engine::Weak<engine::Object> kept = FAssetPreloader::PreloadAsset("Data/Kept", ResourceKind::Text).Get();
    StepFrames(1);
    ASSERT_NE(kept.Get(), nullptr) << "the record keeps it alive";
    // Clearing drops the strong link but not the path: the lookup below reports a dead weak
    // reference, which needs a record to be there.
    FAssetPreloader::ClearMultiRefs();
    StepFrames(1);
    EXPECT_EQ(kept.Get(), nullptr);
    FAssetPreloader::Log = true;
    EXPECT_EQ(FAssetPreloader::GetPreloaded("Data/Kept"), nullptr);
    EXPECT_EQ(Lines().CountContaining("GetPreloaded weak reference not alive:"), 1u);

    // With the switch on, the load itself records the object weakly before PreloadAsset asks for a
    // strong link. The first live record wins, so nothing holds the object after the frame.
    core::FConfigCore::AssetJITPreload = true;
    engine::Weak<engine::Object> weak = FAssetPreloader::PreloadAsset("Data/Kept", ResourceKind::Text).Get();
    StepFrames(1);
    EXPECT_EQ(weak.Get(), nullptr) << "with the switch on the door already recorded it weakly";
}

TEST_F(FAssetPreloaderTest, QueuedLoadsStartOneAtATimeFromTheFirstTwoAndEnterTheRecord) {
    for (const char* name : {"A", "B", "C"}) WriteAsset(std::string("Data/") + name + ".txt", name);
    // Holding completion keeps started loads in RequestedWaiting, so the states can be compared
    // without racing the loader.
    game::FAsyncLoad::HoldCompletion(true);
    for (const char* path : {"Data/A", "Data/B", "Data/C", "Data/A"})
        FAssetPreloader::QueuePreloadAsset(path, ResourceKind::Text, true);
    ASSERT_EQ(FAssetPreloader::GetQueueLength(), 3) << "a path already queued is not queued again";
    EXPECT_EQ(FAssetPreloader::GetPreloadedAsset("Data/A"), nullptr) << "queued but not requested: null at once";
    // One update starts at most one load: the first starts A, the second starts B. The third
    // starts nothing, because C stands behind the first two places.
    for (int i = 0; i < 3; ++i) FAssetPreloader::UpdateQueue();
    EXPECT_EQ(States(), (std::vector{eState::RequestedWaiting, eState::RequestedWaiting, eState::NotRequested}));

    game::FAsyncLoad::HoldCompletion(false);
    StepFrames(1);
    // A single update both removes the finished A and B and starts C, which has moved to the
    // front.
    FAssetPreloader::UpdateQueue();
    EXPECT_EQ(States(), (std::vector{eState::RequestedWaiting})) << "the two finished and left; the third began";
    const game::FAssetPreloader::MultiRef* recorded = FAssetPreloader::Record("Data/A");
    ASSERT_NE(recorded, nullptr);
    EXPECT_TRUE(recorded->KeepsAlive());
    EXPECT_EQ(Text(game::FAssetBundleManager::Get<engine::TextAsset>("Data/B", ResourceKind::Text).Get()), "B");
    // Only C is still queued, so a length of 1 shows that the recorded A was turned away.
    FAssetPreloader::QueuePreloadAsset("Data/A", ResourceKind::Text, true);
    EXPECT_EQ(FAssetPreloader::GetQueueLength(), 1) << "a recorded path is not queued";
}

TEST_F(FAssetPreloaderTest, AnAsyncRequestThatFindsNothingFailsAfterItsAttemptsAndLeaves) {
    FAssetPreloader::QueuePreloadAsset("Data/Nowhere", ResourceKind::Text, true);
    // Each update is one attempt. After cAttempts of them the request is Failed but still queued,
    // so its state can be read until the next update removes it.
    for (int i = 0; i < game::FQueuedAssetReqest::cAttempts; ++i) FAssetPreloader::UpdateQueue();
    EXPECT_EQ(States(), (std::vector{eState::Failed}));
    EXPECT_EQ(FAssetPreloader::GetPreloadedAssetAsync("Data/Nowhere"), nullptr);
    FAssetPreloader::UpdateQueue();
    EXPECT_EQ(FAssetPreloader::GetQueueLength(), 0);

    // The last argument chooses between an asynchronous load (true) and a synchronous one (false).
    // A missing file does not fail the synchronous request at once, so the file can still be
    // written later and found.
    FAssetPreloader::QueuePreloadAsset("Data/Later", ResourceKind::Text, false);
    FAssetPreloader::UpdateQueue();
    EXPECT_EQ(States(), (std::vector{eState::NotRequested})) << "a synchronous load that finds nothing waits";
    WriteAsset("Data/Later.txt", "later");
    FAssetPreloader::UpdateQueue();
    FAssetPreloader::UpdateQueue();
    EXPECT_EQ(FAssetPreloader::GetQueueLength(), 0);
    EXPECT_EQ(Text(FAssetPreloader::GetPreloaded("Data/Later")), "later");
}

TEST_F(FAssetPreloaderTest, AWaitingCallerGetsTheQueuedAssetOrNullAfterTheTimeLimit) {
    WriteAsset("Data/Soon.txt", "soon");
    FAssetPreloader::QueuePreloadAsset("Data/Soon", ResourceKind::Text, true);
    FAssetPreloader::UpdateQueue();
    ASSERT_EQ(States(), (std::vector{eState::RequestedWaiting}));
    // No frame is stepped between the start of the load and this call, so the call itself has to
    // wait for the result.
    EXPECT_EQ(Text(game::FAssetBundleManager::Get<engine::TextAsset>("Data/Soon", ResourceKind::Text).Get()), "soon")
        << "the door waits for the queued load";

    WriteAsset("Data/Never.txt", "never");
    // The limit is in seconds: 0.05 is the 50 ms that the elapsed time is compared with below.
    // Completion is held, so only this limit can end the wait.
    core::FConfigCore::JITTimeout = 0.05f;
    game::FAsyncLoad::HoldCompletion(true);
    FAssetPreloader::QueuePreloadAsset("Data/Never", ResourceKind::Text, true);
    FAssetPreloader::UpdateQueue();
    FAssetPreloader::UpdateQueue();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(FAssetPreloader::GetPreloadedAsset("Data/Never"), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
    // The timed-out request is marked Failed and stays in the queue, where GetFromQueue still
    // finds it.
    EXPECT_EQ(FAssetPreloader::GetFromQueue("Data/Never")->State, eState::Failed);
    EXPECT_EQ(Lines().CountContaining("JITTimeout:"), 1u);
}

TEST_F(FAssetPreloaderTest, AQueuedBundleOpeningEntersTheCatalogue) {
    game::FAssetBundleEntry& entry = AddBundle("late.bundle", {{"assets/late/x.txt", "x"}});
    // The entry is marked as downloaded by hand, so the queue has only the opening left to do.
    entry.FileDownloaded = true;
    FAssetPreloader::QueuePreloadAssetBundle(&entry);
    FAssetPreloader::QueuePreloadAssetBundle(&entry);
    ASSERT_EQ(FAssetPreloader::GetQueueLength(), 1) << "an open already pending is not queued again";
    // The open runs on a worker: the queue is updated until it has ended, however long that takes.
    ASSERT_TRUE(testing_support::WaitUntilDone([] { return FAssetPreloader::GetQueueLength() == 0; },
                                               [] { FAssetPreloader::UpdateQueue(); }));
    EXPECT_FALSE(entry.Unloaded);
    EXPECT_EQ(entry.BundleRequest(), nullptr);
    // The file assets/late/x.txt is found as Late/X: this lookup ignores case and needs no
    // extension, unlike the record's exact paths.
    EXPECT_EQ(Text(game::FAssetBundleManager::Get<engine::TextAsset>("Late/X", ResourceKind::Text).Get()), "x");
}

}  // namespace
