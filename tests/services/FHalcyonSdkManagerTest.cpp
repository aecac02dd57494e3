/*
 * Checks when the manager asks the SDK for the user's sign-in, what it takes for a change of
 * profile, and how its start-up task waits for the SDK. The tests use the dummy SDK and a clock
 * set by hand, and mostly play the SDK's answer themselves by calling OnUserStateChange. Where no
 * frame is stepped, sent checks stay in the event queue, which makes their number countable.
 */
#include <gtest/gtest.h>

#include "support/ShellFixture.h"

namespace game {
namespace {

using namespace std::chrono_literals;

class FHalcyonSdkManagerTest : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        MakeSdkProvider(SdkProvider::Platform::DevelopmentDummy);
        FApp::SetUtcNow(mStart);
    }

    /// The SDK's answers that have reached the queue, not yet the manager.
    static std::size_t ChecksSent() { return HalcyonEventSenderImpl::QueuedCount(); }

    FHalcyonSdkManager mManager;
    const FApp::Clock::time_point mStart = FApp::Clock::time_point(std::chrono::hours(24 * 365 * 50));
};

TEST_F(FHalcyonSdkManagerTest, ChecksWithoutForceWaitForTheAnswerAndTheCooldown) {
    mManager.CheckAuth(false);
    EXPECT_EQ(mLog->CountContaining("CheckAuth requested, checks pass, so calling"), 1u);
    mManager.CheckAuth(false);
    EXPECT_EQ(mLog->CountContaining("CheckAuth requested, still waiting for a prior response"), 1u);
    EXPECT_EQ(ChecksSent(), 1u);

    // The answer ends the waiting, so the cooldown alone now holds the check back: 2 s have passed
    // and 3 s remain, which makes it 5 s long.
    mManager.OnUserStateChange({});
    FApp::SetUtcNow(mStart + 2s);
    mManager.CheckAuth(false);
    EXPECT_EQ(mLog->CountContaining("CheckAuth requested, cooldown not reached (00:00:03"), 1u);
    EXPECT_EQ(ChecksSent(), 1u);

    // Force overrides the cooldown, and on the next call an outstanding answer too; the queue
    // grows from 1 to 3.
    mManager.CheckAuth(true);
    EXPECT_EQ(mLog->CountContaining("Waiting for prior response=False, Cooldown=True), so calling"), 1u);
    mManager.CheckAuth(true);
    EXPECT_EQ(mLog->CountContaining("Waiting for prior response=True, Cooldown=True), so calling"), 1u);
    EXPECT_EQ(ChecksSent(), 3u);

    mManager.OnUserStateChange({});
    // Even counted from the forced checks at 2 s, the 5 s cooldown is over at 7 s.
    FApp::SetUtcNow(mStart + 8s);
    mManager.CheckAuth(false);
    EXPECT_EQ(ChecksSent(), 4u);
}

TEST_F(FHalcyonSdkManagerTest, OnlyANewProfileIdIsAChange) {
    HalcyonSdk::HalcyonProfile profile;
    profile.playerProfileId = "A";
    profile.loggingId = "first";
    // Same id, but another logging id and a locale: none of this may count as a switch.
    HalcyonSdk::HalcyonProfile sameOtherwise = profile;
    sameOtherwise.loggingId = "second";
    sameOtherwise.locale = HalcyonSdk::Locale{"en", "", ""};

    mManager.OnUserStateChange({});
    EXPECT_EQ(mLog->CountContaining("OnUserStateChange called, but profile has not changed"), 1u);
    mManager.OnUserStateChange({profile, {}});
    EXPECT_EQ(mLog->CountContaining("Switching profile to first (A)"), 1u);
    // The switch may still be running or already be done here; either is accepted.
    EXPECT_TRUE(FPluginRelay::ProfileChangeInProgress() || mManager.HaveCurrentProfile());
    mManager.OnUserStateChange({sameOtherwise, profile});
    EXPECT_EQ(mLog->CountContaining("OnUserStateChange called, but profile has not changed"), 2u);
    // The ignored event does not replace the stored record either.
    EXPECT_EQ(mManager.CurrentProfile()->loggingId, "first");
}

TEST_F(FHalcyonSdkManagerTest, InitRegistersTwoFramesAfterAReadySdk) {
    FApp::HalcyonSdkManager();
    auto init = FHalcyonSdkManager::Init(&mManager);
    auto handle = FPluginRelay::Instance()->StartTask(std::move(init));
    HalcyonSdk::CheckUserAuth();
    StepFrames(1);
    EXPECT_EQ(mLog->CountContaining("Initialized HalcyonSDK, counter was 500"), 1u);
    // The event of the check above was drained before the manager listened.
    EXPECT_EQ(mLog->CountContaining("OnUserStateChange called"), 0u);
    // The second frame ends the task with the manager registered, so the next check does reach it.
    // The dummy has no profile set, hence no change.
    StepFrames(1);
    EXPECT_FALSE(handle.IsRunning());
    HalcyonSdk::CheckUserAuth();
    StepFrames(1);
    EXPECT_EQ(mLog->CountContaining("OnUserStateChange called, but profile has not changed"), 1u);
}

TEST_F(FHalcyonSdkManagerTest, InitGoesOnWhenTheSdkNeverComes) {
    // With no provider the task waits out its frames. The logged counter runs down: 500 for an SDK
    // that is ready at once, 0 here.
    SdkProvider::Reset();
    auto init = FHalcyonSdkManager::Init(&mManager);
    auto handle = FPluginRelay::Instance()->StartTask(std::move(init));
    StepFrames(FHalcyonSdkManager::cSdkWaitFrames);
    EXPECT_EQ(mLog->CountContaining("Initialized HalcyonSDK, counter was 0"), 1u);
    StepFrames(1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(FHalcyonSdkManagerTimeSpanTest, SpansReadAsHoursMinutesSecondsAndAFraction) {
    using Span = FHalcyonSdkManager::TimeSpan;
    EXPECT_EQ(FHalcyonSdkManager::FormatTimeSpan(std::chrono::seconds(3)), "00:00:03");
    // A tick is 100 ns, so 29,990,000 ticks are 2.999 s. The fraction has seven digits and is left
    // out when zero; hours do not roll over into days.
    EXPECT_EQ(FHalcyonSdkManager::FormatTimeSpan(Span(29990000)), "00:00:02.9990000");
    EXPECT_EQ(FHalcyonSdkManager::FormatTimeSpan(std::chrono::hours(26) + std::chrono::minutes(1)), "26:01:00");
}

}  // namespace
}  // namespace game
